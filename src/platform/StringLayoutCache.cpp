/*
 * Looks strings up in a pair of containers: a list of entries in order of use, and a hash map from
 * each key to its list node. A hit moves the node to the front; a miss lays the text out, puts it
 * in front and drops the back entry once the list grows past kCapacity. The map holds iterators
 * into the list, so the two must be changed together.
 */
#include "platform/StringLayoutCache.h"

#include <QHash>
#include <list>
#include <unordered_map>

namespace StringLayoutCache {
namespace {
struct Key {
    QString text;
    GdiFont font;
    QSizeF size;
    StringFormat format;

    bool operator==(const Key &o) const
    {
        return text == o.text && size == o.size && font.family == o.font.family && font.emSize == o.font.emSize &&
               font.bold == o.font.bold && font.italic == o.font.italic && font.underline == o.font.underline &&
               font.strikeOut == o.font.strikeOut && format.alignment == o.format.alignment &&
               format.lineAlignment == o.format.lineAlignment && format.trimming == o.format.trimming &&
               format.directionVertical == o.format.directionVertical && format.noWrap == o.format.noWrap &&
               format.noClip == o.format.noClip;
    }
};

struct KeyHash {
    size_t operator()(const Key &k) const
    {
        size_t h = qHash(k.text);
        h = h * 31 + qHash(k.font.family);
        h = h * 31 + qHash(k.font.emSize);
        h = h * 31 + qHash(k.size.width());
        h = h * 31 + qHash(k.size.height());
        // The weights 1, 2, 4 and 8 give each combination of styles its own sum: bold with
        // underline adds 5.
        h = h * 31 + size_t(k.font.bold) + 2 * size_t(k.font.italic) + 4 * size_t(k.font.underline) +
            8 * size_t(k.font.strikeOut);
        // These sums can coincide: EllipsisPath adds 81, as directionVertical does. operator==
        // then tells the keys apart.
        h = h * 31 + size_t(k.format.alignment) * 3 + size_t(k.format.lineAlignment) * 9 +
            size_t(k.format.trimming) * 27 + size_t(k.format.directionVertical) * 81 + size_t(k.format.noWrap) * 162 +
            size_t(k.format.noClip) * 324;
        return h;
    }
};

struct Entry {
    Key key;
    std::shared_ptr<const StringLayout> layout;
};

// One cache a thread: a layout holds Qt text layouts and fonts, which belong to the thread
// that made them (Qt keeps font engines per thread), so pages drawn on several threads each
// lay their strings out. Most recently used first.
std::list<Entry> &order()
{
    thread_local std::list<Entry> entries;
    return entries;
}

std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> &index()
{
    thread_local std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> map;
    return map;
}
} // namespace

std::shared_ptr<const StringLayout> layout(const QString &text, const GdiFont &font, QSizeF size,
                                           const StringFormat &format)
{
    Key key{text, font, size, format};
    auto &entries = order();
    auto &map = index();
    if (auto it = map.find(key); it != map.end()) {
        // splice relinks the node without copying it, so the iterator in the map stays valid.
        entries.splice(entries.begin(), entries, it->second);
        return it->second->layout;
    }
    auto made = std::make_shared<const StringLayout>(text, font, QRectF(QPointF(0, 0), size), format);
    entries.push_front({key, made});
    // The key may be moved from only now, after the list entry has taken its copy.
    map.emplace(std::move(key), entries.begin());
    if (int(entries.size()) > kCapacity) {
        // The map entry goes first, since its key is read from the list node. A caller still
        // holding the layout keeps it alive.
        map.erase(entries.back().key);
        entries.pop_back();
    }
    return made;
}

int size() { return int(order().size()); }

void clear()
{
    index().clear();
    order().clear();
}
} // namespace StringLayoutCache

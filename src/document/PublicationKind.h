#pragma once
// The seven publication kinds: the wizard's category names, the template extension of each
// kind and the filter of its template file dialog, in the order of the kind numbers.
#include <QString>
#include <array>

struct PublicationKindInfo {
    const char *category;
    const char *templateExtension; // with the dot
    const char *templateFilter;
};

inline constexpr std::array<PublicationKindInfo, 7> kPublicationKinds = {{
    {"Address/Shipping Label", ".lbft", "Label Templates(.lbft)|*.lbft|"},
    {"Name Badge", ".bdgt", "Badge Templates(.bdgt)|*.bdgt|"},
    {"Envelope", ".enft", "Envelope Templates(.enft)|*.enft|"},
    {"Postcard", ".post", "Postcard Templates(.post)|*.post|"},
    {"Letterhead", ".lhft", "Letterhead Templates(.lhft)|*.lhft|"},
    {"Flyer", ".flyt", "Flyer Templates(.flyt)|*.flyt|"},
    {"Sign/Placard", ".sgnt", "Sign Templates(.sgnt)|*.sgnt|"},
}};

// The entry of a kind; nullptr for a number outside 0..6 (a damaged file may hold any).
inline const PublicationKindInfo *publicationKind(int kind)
{
    return kind >= 0 && kind < int(kPublicationKinds.size()) ? &kPublicationKinds[size_t(kind)] : nullptr;
}

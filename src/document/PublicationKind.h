#pragma once
// The seven publication kinds: the wizard's category names, the template extension of each
// kind, the filter of its template file dialog and whether it has a back side, in the order
// of the kind numbers.
#include <QString>
#include <array>

struct PublicationKindInfo {
    const char *category;
    const char *templateExtension; // with the dot
    const char *templateFilter;
    bool twoSided; // labels and envelopes are printed on one side only
};

inline constexpr std::array<PublicationKindInfo, 7> kPublicationKinds = {{
    {"Address/Shipping Label", ".lbft", "Label Templates(.lbft)|*.lbft|", false},
    {"Name Badge", ".bdgt", "Badge Templates(.bdgt)|*.bdgt|", true},
    {"Envelope", ".enft", "Envelope Templates(.enft)|*.enft|", false},
    {"Postcard", ".post", "Postcard Templates(.post)|*.post|", true},
    {"Letterhead", ".lhft", "Letterhead Templates(.lhft)|*.lhft|", true},
    {"Flyer", ".flyt", "Flyer Templates(.flyt)|*.flyt|", true},
    {"Sign/Placard", ".sgnt", "Sign Templates(.sgnt)|*.sgnt|", true},
}};

// The entry of a kind; nullptr for a number outside 0..6 (a damaged file may hold any).
inline const PublicationKindInfo *publicationKind(int kind)
{
    return kind >= 0 && kind < int(kPublicationKinds.size()) ? &kPublicationKinds[size_t(kind)] : nullptr;
}

// Whether a design of this kind shows and prints a back side. A number outside 0..6 (a
// damaged file) counts as two-sided, so nothing on a back side is hidden from the user.
inline bool publicationKindHasTwoSides(int kind)
{
    const PublicationKindInfo *info = publicationKind(kind);
    return info ? info->twoSided : true;
}

#pragma once
// The designs the program ships: each template's builder, by publication kind. Samples are
// made from the same builders with their own touches.
#include "Builder.h"

#include <functional>
#include <vector>

namespace ProgramData {

struct NamedDesign {
    QString name; // file name without extension
    std::function<Design()> build;
};

// The templates of a kind, three or more each.
const std::vector<NamedDesign> &templatesOfKind(int kind);

Design addressLabel();
// The address label with room on its right for a code.
Design narrowAddressLabel();
Design returnAddressLabel();
Design shippingLabel();
Design helloBadge();
Design conferenceBadge();
Design visitorBadge();
Design businessEnvelope();
Design logoEnvelope();
Design airmailEnvelope();
Design greetingsPostcard();
Design announcementPostcard();
Design holidayPostcard();
Design businessLetterhead();
Design classicLetterhead();
Design modernLetterhead();
Design eventFlyer();
Design saleFlyer();
Design lostPetFlyer();
Design openSign();
Design yardSaleSign();
Design cautionSign();

} // namespace ProgramData

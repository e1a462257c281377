#pragma once
// The pieces every element class repeats, written once: the class name it is stored under,
// and a Clone that makes the class from its two corners (so the class defaults come first)
// and then copies the common attributes and the family's own ones (copyExtraTo).
#include "elements/CElement.h"

// Derived names its class with kClassName; Base is CElement or a family base.
template <class Derived, class Base> class NamedElement : public Base {
public:
    using Base::Base;
    const char *className() const override { return Derived::kClassName; }
};

// For classes with a two-corner constructor.
template <class Derived, class Base> class ElementClass : public NamedElement<Derived, Base> {
public:
    using NamedElement<Derived, Base>::NamedElement;

    std::unique_ptr<CElement> Clone() const override
    {
        auto clone = std::make_unique<Derived>(this->m_bounds.topLeft(), this->m_bounds.bottomRight());
        this->copyCommonTo(*clone);
        this->copyExtraTo(*clone);
        return clone;
    }
};

// The engine object through which the host, the coin flight and the pay-method chooser reach a seller.
// It is part of that seller, so whoever watches it knows when the seller has gone.
#pragma once

#include <string>

#include "engine/core/Object.h"

class Pay_QX_Base;

class Pay_QX_BaseCallback : public engine::Object {
public:
    explicit Pay_QX_BaseCallback(Pay_QX_Base& seller) : m_seller(seller) {}

    Pay_QX_Base& seller() const { return m_seller; }
    void QX_payCallback(int code, const std::string& text);

private:
    Pay_QX_Base& m_seller;
};

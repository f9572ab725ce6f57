// The offers for one cell of the line card: lighting a missed or collected cell, and drawing a new symbol for it.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "store/pay/Pay_QX_Base.h"

class Activity_QX_LineFresh : public DialogBase, public Pay_QX_Base {
public:
    // `onChange` belongs to the page, which is the dialog's parent.
    Activity_QX_LineFresh(int cell, std::function<void()> onChange) : m_cell(cell), m_onChange(std::move(onChange)) {}

    // How a cell looks now.
    static std::string pictureOf(int cell);

    void onEnter() override;

private:
    void QX_paySuccess(const std::string& text) override;
    void QX_UpdateInfo();

    int m_cell;
    std::function<void()> m_onChange;
};

// A dialog that only shows its layout, such as a page of rules, until "Btn_Close" is tapped.
#pragma once

#include <string>

#include "foundation/dialog/DialogBase.h"

class TextPageDialog : public DialogBase {
public:
    explicit TextPageDialog(std::string layout) : m_layout(std::move(layout)) {}

    void onEnter() override {
        DialogBase::onEnter();
        if (!QX_setJsonFile(m_layout)) return;
        onTap("Btn_Close", [this] { destroy(); });
        QX_display(true);
    }

private:
    std::string m_layout;
};

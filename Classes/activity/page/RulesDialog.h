// Base of the activities' dialogs that only explain: a layout and the button that closes it.
#pragma once

#include "foundation/dialog/DialogBase.h"

class RulesDialog : public DialogBase {
public:
    void onEnter() override;

protected:
    // Both are literals.
    RulesDialog(const char* layout, const char* closeButton) : m_layout(layout), m_closeButton(closeButton) {}

private:
    const char* m_layout;
    const char* m_closeButton;
};

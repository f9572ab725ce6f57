/*
 * Shows a subclass's layout once it has loaded, with one button that destroys the dialog.
 */
#include "activity/page/RulesDialog.h"

void RulesDialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile(m_layout)) return;
    onTap(m_closeButton, [this] { destroy(); });
    QX_display(true);
}

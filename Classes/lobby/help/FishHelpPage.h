// What the three help pages of the table's menu share: each takes the menu's place, holds the table's automatic
// fire, and brings the menu back for the same table when it closes.
#pragma once

#include <string>

#include "foundation/dialog/DialogBase.h"

class SingleGame_QX_Layer;

class FishHelpPage : public DialogBase {
public:
    FishHelpPage(std::string layoutFile, SingleGame_QX_Layer* table);

    void SetSingleGame_QX_Layer(SingleGame_QX_Layer* table);
    // Null once the table has gone, or when the page was opened away from one.
    SingleGame_QX_Layer* table() const { return m_table; }

    void onEnter() override;

protected:
    // Fills the page once its layout is loaded.
    virtual void fill() {}

private:
    void backToMenu();

    std::string m_layoutFile;
    engine::WeakRef<SingleGame_QX_Layer> m_table;
};

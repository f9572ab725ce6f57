// The table's menu: the sound switches, the three help pages, customer service and leaving the table.
// A help page takes the menu's place, and brings a new one back when it closes.
#pragma once

#include "foundation/dialog/DialogBase.h"

class PicturesAhead;
class SingleGame_QX_Layer;

class FishHelp_QX_Layer : public DialogBase {
public:
    // Without a table the menu offers no way out of it.
    explicit FishHelp_QX_Layer(SingleGame_QX_Layer* table = nullptr);

    // On the node, unless a menu that is not closing stands there already; returns the one that shows.
    static FishHelp_QX_Layer* open(engine::Node* parent, SingleGame_QX_Layer* table);
    // Its pictures, decoded ahead of its tap.
    static void decodeAhead(PicturesAhead& ahead);

    void SetSingleGame_QX_Layer(SingleGame_QX_Layer* table);
    void onEnter() override;

private:
    template <class Page>
    void openPage();
    void leaveTable();

    engine::WeakRef<SingleGame_QX_Layer> m_table;
};

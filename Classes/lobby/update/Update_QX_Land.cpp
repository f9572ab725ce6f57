#include "lobby/update/Update_QX_Land.h"

Update_QX_Land* Update_QX_Land::create() {
    return engine::make<Update_QX_Land>();
}

void Update_QX_Land::onEnter() {
    Studio_QX_Layer::onEnter();
}

void Update_QX_Land::QX_updateUI() {}

void Update_QX_Land::GetPrize() {}

#include "foundation/storage/ClaimLanding.h"

#include "engine/storage/SaveTogether.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"

void landThenShow(engine::SaveTogether& claim, std::function<void()> shown, std::function<void(bool landed)> told) {
    claim.commitThen([shown = std::move(shown), told = std::move(told)](bool landed) {
        if (told) told(landed);
        if (!landed) {
            Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kClaimNotSaved));
        } else if (shown) {
            shown();
        }
    });
}

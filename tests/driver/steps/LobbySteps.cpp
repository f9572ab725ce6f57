// Short cuts on the way to the lobby, for scenarios that are about something else.
#include "driver/Driver.h"
#include "foundation/dialog/DialogBase.h"
#include "model/signin/DailyLand_QX_Helper.h"

namespace {

const StepKind kGivenReturning("given returning",
                               [](Driver&, Words&) { DailyLand_QX_Helper::share()->SetFirstJoinGame(false); });

const StepKind kDismiss("dismiss", [](Driver& driver, Words&) {
    for (engine::Node* node : driver.nodes()) {
        if (auto* dialog = dynamic_cast<DialogBase*>(node)) dialog->destroy();
    }
    driver.wait(0.4);
});

}  // namespace

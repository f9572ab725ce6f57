/*
 * Lists the match tasks with their progress and prizes, all read from
 * Activity_QX_Match_New_QX_Helper. A tap on a claim button has the helper mark the prize as taken,
 * then reports it to the lobby and shows it, and the list is redrawn.
 */
#include "activity/matchtask/Activity_QX_Match_New.h"

#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "activity/page/PageWidgets.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

using Tasks = Activity_QX_Match_New_QX_Helper;

constexpr int kStatisticAnyPrize = 226;
constexpr int kStatisticQuickPayPrize = 227;
constexpr page::ClaimFaces kFaces{"Img_ActivityMatch_New_Status_1.png", "Img_ActivityMatch_New_Status_2.png"};

}  // namespace

void Activity_QX_Match_New::onEnter() {
    if (!enterWithLayout(kLayout)) return;
    onTapEach("Button_Get_", 0, Tasks::kTasks - 1, [this](int task) {
        QX_getPrize(task);
        QX_updateUI();
    });
    QX_updateUI();
    startCountdown();
}

// Shows no countdown; it redraws the list when the server day has changed and the tasks were
// reset.
void Activity_QX_Match_New::QX_UpdateActivityTime() {
    if (Tasks::share()->QX_CheckActiveInit()) QX_updateUI();
}

void Activity_QX_Match_New::QX_updateUI() {
    const Tasks* tasks = Tasks::share();
    // Rows are matched to tasks by position, so the layout's list must follow the order of
    // MatchTask.
    for (int task = 0; Widget * row : widget<ListView>("ListView_39")->items()) {
        int progress = 0, target = 0;
        tasks->getTaskCount(task, progress, target);
        page::showPrize(row, "Prize", "Count", tasks->getTaskPrizeInfo(task));
        page::showProgress(row, progress, target);
        ui::setText(row, "AtlasLabel_Info", page::inTenThousands(progress) + "/" + page::inTenThousands(target));
        page::showClaim(row, page::numbered("Button_Get_", task), "Image_DoneInfo", tasks->GetTaskInfo(task), kFaces);
        ++task;
    }
}

void Activity_QX_Match_New::QX_getPrize(int task) {
    // The helper saves the task as claimed before anything is sent, so a second tap stops here and
    // cannot send or show the prize again.
    if (!Tasks::share()->QX_getPrize(task)) return;
    const SeaPrizeInfo prize = Tasks::share()->getTaskPrizeInfo(task);
    QX_sendLobbyData(LobbyRequest::MatchTaskPrize, PrizeRecord{prize.type, prize.count});
    showPrizes({prize});
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticAnyPrize);
    // The quick pay task counts under both statistics.
    if (task == kMatchTaskQuickPay) PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticQuickPayPrize);
}

/*
 * Fetches both boards of the rank service at once and opens the pages only when both have been
 * parsed. The tabs choose m_board, and the page methods read that board's answer, the current
 * period for ranks and the last one for prizes. A claim goes through the GetPrizeSuccess
 * notification, whether or not a phone number is asked for first. The lobby's reply then shows
 * what was granted and redraws the prize page. Closing is locked at first, until five seconds have
 * passed or both boards are in.
 */
#include "QX_GameView/ranks/MatchRank_QX_Dialog.h"

#include "engine/Engine.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/exchange/ExchangeTel_QX_Dialog.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

constexpr int kDaily = Feat_QX_Helper::kDailyBoard;
constexpr int kStatisticOpened = 1502;
constexpr int kPhoneDialogTag = 123;
constexpr int kWinnersPrize = 6;  // Its id in the prize exchange.
constexpr int kPodiumPlaces = 3;
constexpr int kFirstBoyHead = 100;
constexpr size_t kPrizesInARow = 4;
constexpr float kLockedSeconds = 5;
// The best rank of each row of the prize page.
constexpr std::array kPrizeGroups{1, 2, 3, 4, 11, 21};

struct BoardKind {
    int requestId;
    const char* path;
    const char* score;
    const char* lastScore;
    const char* prizeRule;
};
// Indexed by board number, like m_boards. The request ids tell the two answers apart, which may
// arrive in either order.
constexpr std::array kBoards{
    BoardKind{101, "/rankQianScore/daysApi2", "今日勋章", "昨日勋章", "每天0点结算，勋章积分前50名可在次日领奖"},
    BoardKind{100, "/rankQianScore/daysApi1", "本周功勋", "上周功勋", "每周一0点结算，竞技场功勋前50名可在下周领奖"}};

// The prize page pictures every field of a row; the pop-up after a claim leaves out the submarines, which the server
// grants all the same, and shows at most five lines.
constexpr size_t kPopUpLines = 5;

// Works on both the prize table's row and the server's reply. The three counts are passed apart
// because the two types name those fields differently. The order of the list matters, as callers
// that have less room show its front.
template <typename Row>
std::vector<SeaPrizeInfo> prizesOf(const Row& row, int skillBags, int freezes, int locks, bool withSubmarines = true) {
    std::vector<SeaPrizeInfo> prizes{
        {kPrizeDrill2, row.goldDrills}, {kPrizeDrill1, row.silverDrills},
        {kPrizeCoins3, row.coins},      {kPrizePhoneCredit, row.phoneCredit},
        {kPrizeSkillBag, skillBags},    {kPrizeSkill0, freezes},
        {kPrizeSkill1, locks},          {kPrizeSubmarine1, withSubmarines ? row.submarines : 0}};
    // Drops what is not granted, so the rest moves up without gaps; the submarines go the same way
    // when their count is set to 0 above.
    std::erase_if(prizes, [](SeaPrizeInfo prize) { return prize.count <= 0; });
    return prizes;
}

// Fills one row, a leader's or the player's own. Rank 2 gets podium picture 1, rank 4 only its
// number, and rank 0 or one past the last prize rank reads as unranked.
void showEntry(Node* row, const MatchFeatRankInfo& entry) {
    const bool placed = entry.rank >= 1 && entry.rank <= Feat_QX_Helper::kLastPrizeRank;
    const bool onPodium = placed && entry.rank <= kPodiumPlaces;
    ui::show(row, "rank", onPodium);
    if (onPodium) ui::setImage(row, "rank", formatText("Img_MatchRankDialog_RankSign_%d.png", entry.rank - 1));
    ui::setText(row, "rank_num", placed ? std::to_string(entry.rank) : "未上榜");
    // The code holds both the sex and the picture: 103 is a boy with picture 3. The last remainder
    // keeps any number below kHeadCount.
    ui::setImage(row, "head",
                 formatText(entry.head < kFirstBoyHead ? "MatchRankDialog_Girl%d.png" : "MatchRankDialog_Boy%d.png",
                            entry.head % kFirstBoyHead % UserInfo_QX_Helper::kHeadCount));
    ui::setText(row, "name", entry.name);
    ui::setText(row, "feat", entry.feat);
}

}  // namespace

void MatchRank_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_MatchRankDialog.json")) return;
    bindButtons();
    QX_display(true);
    root()->playAnimation("Animation0");
    widget("Btn_Close")->setAvailable(false);
    // Should the boards come sooner, this still fires later and merely enables the button again.
    scheduleOnce(&MatchRank_QX_Dialog::ShowCloseBtn, kLockedSeconds);

    // Encoded, so that no character of the id can break up the query.
    const std::string query = "?type=2&strIDFA=" + KTHttpClient::percentEncode(JniSink::getIDFA());
    for (const BoardKind& kind : kBoards) {
        KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().rankService + kind.path + query, this,
                                                      kind.requestId);
    }
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticOpened);
    observe("GetPrizeSuccess", &MatchRank_QX_Dialog::onGetPrizeSuccess);
}

void MatchRank_QX_Dialog::bindButtons() {
    onTap("Btn_Close", [this] { destroy(); });
    // Back goes through the tab's own route, which for the weekly board ends on the prize page.
    onTap("Btn_Back", [this] { ShowRankBtn(m_board); });
    onTap("Btn_Rank", [this] { ShowRankDialog(); });
    for (int board = 0; board < std::ssize(kBoards); ++board) {
        auto* tab = widget(formatText("Btn_ListView%d", board));
        ui::onTap(tab, [this, board] { ShowRankBtn(board); });
        // Until both boards are in, and for good when one fails, they look as inactive as they are.
        tab->setTouchable(false);
        tab->setColor(ui::kSpentTint);
    }
    // Both pages have a claim button of the same name, so each is looked up within its page.
    for (const char* page : {"Image_Rank", "Image_Prize"}) ui::onTap(widget(page), "Btn_GetPrize", [this] { claim(); });
}

void MatchRank_QX_Dialog::ShowCloseBtn() {
    widget("Btn_Close")->setAvailable(true);
}

void MatchRank_QX_Dialog::QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int requestId,
                                                  int error) {
    // Every id but the daily one counts as weekly.
    auto& answer = m_boards[requestId == kBoards[kDaily].requestId ? kDaily : Feat_QX_Helper::kWeeklyBoard];
    // A failed request leaves the board empty, just as an unreadable answer does, so the check
    // below covers both.
    if (error == 0) answer = RankBoard::parse(data);
    // The pages stay empty; Close keeps to its first five seconds. The failure is said once, where the boards would
    // stand, and stays there.
    if (!answer) {
        root()->stopAnimation("Animation0");
        setText("WaitText", FileString::getStringByID(StringId::kRankFailed));
        return;
    }
    // The first good answer stops here and waits. If the other board failed, this holds for good
    // and the tabs stay untouchable.
    if (!m_boards[0] || !m_boards[1]) return;
    show("wait", false);
    ShowRankBtn(kDaily);
    ShowCloseBtn();
}

// Opens a board on its first page: ranks for the daily one, prizes for the weekly one. It also
// lifts the tint and the lock that bindButtons put on the tabs.
void MatchRank_QX_Dialog::ShowRankBtn(int board) {
    m_board = board;
    for (int tab = 0; tab < std::ssize(kBoards); ++tab) {
        Widget* button = widget(formatText("Btn_ListView%d", tab));
        button->setColor(kWhite);
        button->setAvailable(tab != board);
    }
    board == kDaily ? ShowRankDialog() : ShowPrizeDialog();
}

// The weekly rank page lies behind its prize page, and leads back there.
Widget* MatchRank_QX_Dialog::showPage(bool rankPage) {
    show("Image_Rank", rankPage);
    show("Image_Prize", !rankPage);
    // Back and Close are exact opposites, so one of them is always shown: Back on the weekly rank
    // page, Close on the other three.
    show("Btn_Back", rankPage && m_board != kDaily);
    show("Btn_Close", !rankPage || m_board == kDaily);
    return widget(rankPage ? "Image_Rank" : "Image_Prize");
}

// The board must be loaded, since board() dereferences its optional.
void MatchRank_QX_Dialog::ShowRankDialog() {
    Widget* page = showPage(true);
    showOwnEntry(page, board().own, kBoards[m_board].score);
    auto* list = page->get<ListView>("ListView_0");
    // The page is filled anew at each visit, and without this the leaders would be listed twice.
    list->removeAllItems();
    for (const MatchFeatRankInfo& leader : board().leaders) {
        showEntry(list->content()->addAt(root()->instantiate("Leader"), {}), leader);
    }
    // Comes after the last row is in, so that the layout covers them all.
    list->arrange();
}

void MatchRank_QX_Dialog::ShowPrizeDialog() {
    Widget* page = showPage(false);
    showOwnEntry(page, board().ownLastPeriod, kBoards[m_board].lastScore);
    for (size_t group = 0; group < kPrizeGroups.size(); ++group) {
        const RankPrizeInfo row = Feat_QX_Helper::GetRanPrizeInfo(m_board, kPrizeGroups[group]);
        const auto prizes = prizesOf(row, row.skillPackages, row.skill4Charges, row.skill1Charges);
        for (size_t i = 0; i < kPrizesInARow; ++i) {
            Node* circle = page->get(formatText("Group_%d", group))->get(formatText("Image_Circle_%d", i));
            // A row with three prizes hides circle 3, which may still hold a picture from the
            // other board.
            circle->setVisible(i < prizes.size());
            if (i < prizes.size()) showPrize(circle, prizes[i]);
        }
    }
}

// Takes the entry by value, because name and head are overwritten from the local profile; the
// service's own entry for the current period carries only rank and score.
void MatchRank_QX_Dialog::showOwnEntry(Widget* page, MatchFeatRankInfo entry, std::string_view scoreName) {
    entry.name = UserInfo_QX_Helper::share()->GetNickName();
    entry.head = UserInfo_QX_Helper::share()->headCode();
    Node* panel = page->get("self_info");
    showEntry(panel, entry);
    ui::setText(panel, "Img_RankMark", scoreName);
    ui::setText(page, "Label_11", kBoards[m_board].prizeRule);

    // The button always concerns the last period, even on the rank page that shows the current
    // one. When it cannot be pressed, its picture tells a winner who cannot claim now from a
    // player without a prize.
    ui::showClaim(panel, "Btn_GetPrize", canClaim(), "Btn_MatchRankDialog_GetPrize1.png",
                  winsPrize() ? "Btn_MatchRankDialog_GetPrize2.png" : "Btn_MatchRankDialog_GetPrize0.png");
}

bool MatchRank_QX_Dialog::winsPrize() const {
    // A board that has not arrived counts as rank 0, which wins nothing; testing it first keeps
    // board() from an empty optional.
    const int rank = m_boards[m_board] ? board().ownLastPeriod.rank : 0;
    return rank >= 1 && rank <= Feat_QX_Helper::kLastPrizeRank;
}

bool MatchRank_QX_Dialog::canClaim() const {
    return winsPrize() && Feat_QX_Helper::share()->CheckLastRankPrizeTime(m_board);
}

// The day's winner first gives a number for the phone credit; the order then posts the notification.
void MatchRank_QX_Dialog::claim() {
    // Everyone but the daily winner skips the phone dialog and posts the notification directly, so
    // that the request is sent from one place.
    if (m_board != kDaily || board().ownLastPeriod.rank != 1) return postNotification("GetPrizeSuccess");
    Exchange_QX_Helper::share()->SetExchangeType(ExchangeKind::RankPrize);
    openDialogIn<ExchangeTel_QX_Dialog>(this, kWinnersPrize)->setTag(kPhoneDialogTag);
}

void MatchRank_QX_Dialog::onGetPrizeSuccess() {
    // Finds nothing to remove when no number was asked for.
    removeChildByTag(kPhoneDialogTag);
    // Checked again, as the claim may have lapsed while the phone dialog was open.
    if (canClaim()) QX_sendLobbyData(LobbyRequest::RankPrize, RankPrizeRequest{m_board, board().ownLastPeriod.rank});
}

bool MatchRank_QX_Dialog::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* granted = sub == LobbyReply::RankPrize ? data.as<RankPrizeReply>() : nullptr;
    if (!granted) return false;
    auto lines = prizesOf(*granted, granted->skillPacks, granted->freezeCharges, granted->lockCharges, false);
    // Seven kinds can be left without the submarines; if all were granted, the two skill charges
    // at the end would be cut.
    if (lines.size() > kPopUpLines) lines.resize(kPopUpLines);
    GetSeaPrize_QX_Layer::open(std::move(lines));
    // Redraws the claim button. A claim made on the daily rank page therefore ends on the prize
    // page.
    ShowPrizeDialog();
    return true;
}

/*
 * Shows one board of the hall of fame at a time and lets the player claim its prize. Everything on
 * the page is read afresh from HOF_QX_Helper by updateUIInfo, which runs on opening, on a change
 * of tab, after a claim and whenever the helper reports new data. m_board is the only state kept
 * here, and it also selects the board for the rules dialog and the claim. The reply to a claim
 * arrives separately and opens the prize pop-up.
 */
#include "QX_GameView/ranks/HOF_QX_Dialog.h"

#include "QX_GameView/ranks/HOFRule_QX_Dialog.h"
#include "engine/widgets/Button.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/rank/HOF_QX_Helper.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

constexpr double kHundredMillion = 1e8;
constexpr std::array kScoreNames{"今日捕获金币", "今日挖到鱼雷"};
// By HOFPrizeState: what the claim button shows while it cannot be pressed. One who won no prize is told so, rather
// than that it was claimed.
constexpr std::array kUnclaimablePictures{"Btn_HOFDialog_Get_2.png", "", "Btn_HOFDialog_Get_1.png",
                                          "Btn_HOFDialog_Get_2.png"};

// Places count from 1 here, while the rows of the page count from 0.
SeaPrizeInfo prizeOf(int board, int place) {
    const HOFPrize prize = HOF_QX_Helper::getHOFPrizeInfo(board, place);
    return {PropTypeToPrizeType(prize.type), prize.count};
}

}  // namespace

void HOF_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_HOFDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Rule", [this] { openDialogIn<HOFRule_QX_Dialog>(this, m_board); });
    onTap("Btn_GetPrize", [this] { getPrize(); });
    for (int board = 0; board < HOF_QX_Helper::kBoardCount; ++board) {
        // The board is captured by value, so each tab keeps its own number after the loop has
        // moved on.
        onTap(formatText("Btn_Active_%d", board), [this, board] {
            m_board = board;
            updateUIInfo();
        });
    }
    // The answer is dropped, because the page is drawn next in either case.
    HOF_QX_Helper::share()->IsUpdateInfo();
    updateUIInfo();
    schedule(&HOF_QX_Dialog::onTimer, 1);
    QX_display(true);
}

void HOF_QX_Dialog::onTimer() {
    // Redraws only on news, though it asks every second.
    if (HOF_QX_Helper::share()->IsUpdateInfo()) updateUIInfo();
}

void HOF_QX_Dialog::updateUIInfo() {
    const HOF_QX_Helper& fame = *HOF_QX_Helper::share();
    for (int board = 0; board < HOF_QX_Helper::kBoardCount; ++board) {
        Widget* tab = widget(formatText("Btn_Active_%d", board));
        // The open board's tab cannot be pressed, while the hint still shows on either tab with a
        // prize waiting.
        tab->setAvailable(board != m_board);
        ui::show(tab, "Img_Hint", fame.getPlayerPrizeState(board) == HOFPrizeState::Claimable);
    }
    const HOFPrizeState state = fame.getPlayerPrizeState(m_board);
    ui::showClaim(root(), "Btn_GetPrize", state == HOFPrizeState::Claimable, "Btn_HOFDialog_Get_0.png",
                  kUnclaimablePictures.at(static_cast<size_t>(state)));

    const int place = fame.getPlayerRanking(m_board);
    setText("Img_Name", kScoreNames[m_board]);
    setText("Label_SelfInfo", fame.getPlayerScore(m_board));
    // A place outside 1 to kPrizePlaces, 0 included, reads as unranked.
    setText("Label_SelfRank", place >= 1 && place <= HOF_QX_Helper::kPrizePlaces ? std::to_string(place) : "未上榜");
    showPlaces();
}

void HOF_QX_Dialog::showPlaces() {
    const std::vector<sHOF_AI_Info> ranking = HOF_QX_Helper::share()->getHOFRankInfo(m_board);
    for (int i = 0; i < HOF_QX_Helper::kPrizePlaces; ++i) {
        // A board with fewer entries than places is filled up with blank ones, so rows from an
        // earlier board or day do not stay on the page. With three entries, rows 3 and up show the
        // vacant text and no country.
        const sHOF_AI_Info entry = i < std::ssize(ranking) ? ranking[i] : sHOF_AI_Info{};
        const bool isCoins = m_board == HOF_QX_Helper::kCoinBoard;
        setText(formatText("Label_Name_%d", i), entry.sName.empty() ? "虚位以待" : entry.sName);
        show(formatText("Img_Countyr_%d", i), !entry.sName.empty());
        setImage(formatText("Img_Countyr_%d", i), formatText("Icon_HOFDialog_%d.png", entry.iCountryId));
        // Coins are shown in units of a hundred million: 250000000 becomes 2.5. The divisor is a
        // double, so the fraction survives.
        setText(formatText("Label_Info_%d", i),
                isCoins ? FileString::format(StringId::kFameHundredMillions, entry.lScore / kHundredMillion)
                        : FileString::format(StringId::kFameScore, entry.lScore));
        showPrize(widget(formatText("Prize_%d", i)), prizeOf(m_board, i + 1));
    }
}

// The server marks the prize taken with it, so the button shows it taken from the tap on; the prize shows with the
// reply, once it has landed.
void HOF_QX_Dialog::getPrize() {
    // Asked again at the tap, since the button shows the state of the last redraw.
    if (HOF_QX_Helper::share()->getPlayerPrizeState(m_board) == HOFPrizeState::Claimable)
        QX_sendLobbyData(LobbyRequest::HallOfFamePrize, IndexRecord{m_board});
    updateUIInfo();
}

bool HOF_QX_Dialog::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* prize = sub == LobbyReply::HallOfFamePrize ? data.as<IndexedPrizeReply>() : nullptr;
    // Any other reply, or one whose data does not fit the record, is reported as not handled.
    if (!prize) return false;
    GetSeaPrize_QX_Layer::open({{PropTypeToPrizeType(prize->type), prize->count}});
    return true;
}

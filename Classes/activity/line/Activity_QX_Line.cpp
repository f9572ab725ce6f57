/*
 * Draws the line card's cells and best prize, and turns touches into requests to the lobby.
 * QX_UpdateInfo does each redraw: it brings the card up to date, stores the day and the best
 * claim, then paints from them. A touch on an open cell or a confirmed prize only sends a request;
 * the page is redrawn when the reply arrives. Missed, lit and collected cells open a dialog of
 * paid offers, which calls back into the same redraw.
 */
#include "activity/line/Activity_QX_Line.h"

#include <algorithm>
#include <span>

#include "activity/line/Activity_QX_LineFresh.h"
#include "activity/line/Activity_QX_LineHelp.h"
#include "activity/page/PageWidgets.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;

namespace {

using Card = Activity_QX_LineHelper;

constexpr int kPayEntrance = 11;
constexpr int kStatisticPrizeBase = 1689;
constexpr int kCardPrizePictureBase = 29;

// Kinds 1 to 4 are whole cards. kNoLinePrize is 8, so it passes for a run, one of no cells.
bool isWholeCard(const LineClaim& claim) {
    return claim.kind < kRunOfFive;
}

// With no prize the run's count is 0, so the span is empty and no cell is marked.
bool holdsCell(const LineClaim& claim, int cell) {
    return isWholeCard(claim) ||
           std::ranges::count(std::span(claim.run.cells).first(claim.run.count), cell, &Grid::cell) > 0;
}

// Cells open in pairs, so a locked cell 7 names day 7 / 2 + 1 = 4.
std::string captionOf(int cell, int status) {
    if (status == kCellLocked) return page::numbered("第", cell / Card::kCellsPerDay + 1) + "天";
    if (status == kCellOpen) return "免费点亮";
    return status == kCellMissed ? "补点亮" : "";
}

}  // namespace

void Activity_QX_Line::onEnter() {
    PanStatistics_QX_Helper::share()->setSub1ID(kPayEntrance);
    Card::share()->QX_CheckActiveInit();
    if (!enterWithLayout(kLayout)) return;
    onTapEach("Btn", 1, Card::kCells, [this](int number) { QX_ClickCard(number - 1); });
    onTap("Btn_Rule", [this] { show("ImgLine", !widget("ImgLine")->isVisible()); });
    onTap("ImgLine", [this] { show("ImgLine", false); });
    onTap("Btn_Help", [this] { openDialogIn<Activity_QX_LineHelp>(this); });
    onTap("Btn_GetPrize", [this] {
        if (m_claim.kind == kNoLinePrize) return void(Pop_QX_Dialog::QX_createSimpleMsg("当前无奖励"));
        Pop_QX_Dialog::createOkAndCancel(this, FileString::getStringByID(StringId::kConfirmLinePrize),
                                         [this] { QX_DialogConfirm(); });
    });
    show("ImgLine", false);
    QX_UpdateInfo();
}

// The order matters: Init moves the cells on to today before the claim is taken, and showCell
// needs the new m_claim to mark the winning cells.
void Activity_QX_Line::QX_UpdateInfo() {
    Card::share()->Init();
    m_shownDay = Card::share()->GetActivityTheDay();
    m_claim = Card::share()->bestClaim();
    for (int cell = 0; cell < Card::kCells; ++cell) showCell(cell);
    showBestPrize();
}

void Activity_QX_Line::showCell(int cell) {
    const int status = Card::share()->GetActivity_QX_LineStatus(cell);
    Widget* button = widget(page::numbered("Btn", cell + 1));
    auto* face = button->get<Image>(page::numbered("Img", cell + 1));
    face->setPicture(Activity_QX_LineFresh::pictureOf(cell));
    page::setBlinking(face, status == kCellOpen);
    ui::setText(button, "Caption", captionOf(cell, status));

    Node* mark = button->get(page::numbered("Img_Sign", cell + 1));
    mark->setVisible(holdsCell(m_claim, cell));
    page::setBlinking(mark, mark->isVisible());
}

void Activity_QX_Line::showBestPrize() {
    // Whole cards use pictures 30 to 33. A run's picture is named after its length, 3 to 5, or 0
    // when there is no prize.
    setImage("Img_PrizeText", isWholeCard(m_claim)
                                  ? formatText("ActivityLine%d.png", m_claim.kind + kCardPrizePictureBase)
                                  : formatText("ActivityLineText%d.png", int{m_claim.run.count}));
    setText("AtlasLabel_Prize", Card::GetPrizeScore(m_claim.kind));
    show("Btn_GetPrize", m_claim.kind != kNoLinePrize);
    show("Img_GetPrize", m_claim.kind == kNoLinePrize);
}

void Activity_QX_Line::QX_ClickCard(int cell) {
    // A page left open over midnight still shows yesterday's cells: today's are opened, and yesterday's unlit ones
    // missed, before the touch counts.
    if (Card::share()->GetActivityTheDay() != m_shownDay) QX_UpdateInfo();
    switch (Card::share()->GetActivity_QX_LineStatus(cell)) {
        case kCellOpen: QX_sendLobbyData(LobbyRequest::LineCard, LineCardRequest{cell}); break;
        case kCellLocked: Pop_QX_Dialog::QX_createSimpleMsg("还没有开始哦"); break;
        default: openDialogIn<Activity_QX_LineFresh>(this, cell, [this] { QX_UpdateInfo(); });
    }
}

// Sends the claim as it stands when the player confirms, not when the question was asked. All five
// cell slots are copied; those past the run's length hold defaults, and the kind gives that
// length, 4 for kRunOfFour.
void Activity_QX_Line::QX_DialogConfirm() {
    Pop_QX_Dialog::RemovePopDialog();
    LinePrizeRequest request{.kind = m_claim.kind, .coins = Card::GetPrizeScore(m_claim.kind)};
    std::ranges::transform(m_claim.run.cells, request.cells.begin(), [](Grid cell) {
        return LinePrizeRequest::Cell{cell.row, cell.column};
    });
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticPrizeBase + request.kind, request.coins);
    QX_sendLobbyData(LobbyRequest::LinePrize, request);
}

// The card is redrawn before a prize is shown, so the cells behind it are already current. In a
// LineCard reply the index is the symbol drawn, from which symbolPrize gets the goods.
bool Activity_QX_Line::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    if (const auto* symbol = data.as<IndexRecord>(); symbol && sub == LobbyReply::LineCard) {
        QX_UpdateInfo();
        showPrizes({Card::symbolPrize(symbol->index)});
        return true;
    }
    if (const auto* prize = data.as<LinePrizeReply>(); prize && sub == LobbyReply::LinePrize) {
        QX_UpdateInfo();
        showPrizes({{kPrizeCoins3, static_cast<int32_t>(prize->coins)}});
    }
    return false;
}

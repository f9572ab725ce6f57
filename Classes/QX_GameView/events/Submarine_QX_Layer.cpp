/*
 * Runs the prop as a chain of timed steps: createSkill opens a banner, addSkill sends the vessels
 * across, removeSkill clears them and shows the result, and skillOver frees the layer for another
 * run. m_idle stays false through the chain, so a second start is refused. The score and the end
 * of validity come in as notifications, which are merely recorded here.
 */
#include "QX_GameView/events/Submarine_QX_Layer.h"

#include "QX_GameView/base/Number_QX_Helper.h"
#include "QX_GameView/hud/BigMoments.h"
#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "model/exchange/Exchange_QX_Helper.h"

using namespace engine;

namespace {

constexpr float kStartX = -100;
constexpr float kEndX = kDesignSize.width + 100;
constexpr float kCrossingSeconds = 6;
constexpr float kBannerOpenSeconds = 0.3f;
constexpr int kFirstUsageId = 1995;  // Plus the level.
constexpr int kSubmarineRPrize = 1;

const EventCfg& config() {
    return *Server_QX_Config::share()->getEventCfg();
}

Node* sail(Node* fleet, Node* vessel, float y) {
    fleet->addAt(vessel, {kStartX, y})->runAction(act::moveTo(kCrossingSeconds, {kEndX, y}));
    return vessel;
}

}  // namespace

void Submarine_QX_Layer::onEnter() {
    ObservingLayer::onEnter();
    observe("UpdateSubmarine", [this](const Notification& won) { m_scoreWon += won.number(); });
    observe("SetSubmarineValid", [this] { m_valid = false; });
    m_probes = addAt(Node::create(), {});
    // Hidden, as the probes serve only for their positions. The boats are separate nodes that
    // cross at the same speed.
    m_probes->setVisible(false);
    m_boats = addAt(Node::create(), {});
}

std::vector<Node*> Submarine_QX_Layer::probes() const {
    return m_probes->children();
}

int Submarine_QX_Layer::getShootCannon() const {
    // createSkill lets through levels 0 to 2 only, so the index stays in that range, and it is 0
    // before the first run.
    return config().Submarine_Mulity[m_level];
}

int Submarine_QX_Layer::getMaxScore() const {
    return config().Submarine_Score[m_level];
}

void Submarine_QX_Layer::createSkill(int level) {
    if (!m_idle || level < 0 || level >= kLevelCount) return;
    // The run's state is set before begin, which may call the lambda at once, and showBanner reads
    // m_level for its picture.
    m_level = level;
    m_scoreWon = 0;
    m_valid = true;
    m_idle = false;
    // The player's own: it starts at once, and from its first banner to its result the news waits.
    BigMoments::begin(BigMoments::Place::Centre, [this] {
        // The flotilla sets out after 0.3 + 2 + 0.3 = 2.6 seconds, once the banner has opened,
        // stayed and closed.
        showBanner(2, &Submarine_QX_Layer::addSkill)
            ->addAt(Sprite::create("Word_GameView_Submarine_Ready.png"), {50, 0});
    });
}

void Submarine_QX_Layer::addSkill() {
    for (const float y : {380.0f, 260.0f}) sail(m_probes, Sprite::create("yuan120.png"), y);

    const auto boat = [](const std::string& movement) { return Skeleton::create("byqianshuitingdc", movement); };
    sail(m_boats, boat("Animation3_Copy1"), 320);
    for (const float y : {500.0f, 160.0f}) sail(m_boats, boat(formatText("Animation%d", m_level + 1)), y);
    // The same time as the crossing, so the vessels are cleared when they are already off the
    // screen.
    scheduleOnce(&Submarine_QX_Layer::removeSkill, kCrossingSeconds);
}

void Submarine_QX_Layer::removeSkill() {
    PanStatistics_QX_Helper::share()->QX_useFunction(kFirstUsageId + m_level, m_scoreWon);
    m_probes->removeAllChildren();
    m_boats->removeAllChildren();

    BigMoments::makeWay(BigMoments::Place::Centre);
    Node* banner = showBanner(1.4f, &Submarine_QX_Layer::skillOver);
    banner->addAt(Sprite::create("Word_GameView_Submarine_Done.png"), {-40, 0});
    Node* score = banner->addAt(Number_QX_Helper::createNumberLabel(m_scoreWon, "Num_LuckyEgg_lan.png"), {40, 0});
    score->setAnchor({0, 0.5});
    score->setName("Num_SubmarineScore");
    // The score is anchored at its left edge, so its width gives its right end: a label 80 wide
    // puts the icon at 40 + 80 + 25 = 145.
    banner->addAt(Sprite::create("Icon_GameView_Score.png"), score->position() + Point(score->size().width + 25, 0));
}

void Submarine_QX_Layer::skillOver() {
    m_idle = true;
    // The R-score that it won flies from the middle of the table, which stays the player's while it does.
    if (Server_QX_Config::share()->QX_GetChannelCfg().bExChangeTel_Shu == 1) {
        const int prize = Exchange_QX_Helper::share()->getPrizeRCount(kSubmarineRPrize, m_level);
        if (prize > 0 && Exchange_QX_Helper::share()->addRScore(prize)) postNotification("onSubmarineFinish", prize);
    }
    // Comes after the notification on purpose: a listener that calls holdFor raises the own count
    // to 2, and this end leaves 1, so waiting news stays back. The other way round, news could
    // start in between.
    BigMoments::end(BigMoments::Place::Centre, BigMoments::Whose::Own);
}

// Gives the banner, whose children stand relative to its centre.
Node* Submarine_QX_Layer::showBanner(float staySeconds, void (Submarine_QX_Layer::*next)()) {
    Node* banner = addAt(Node::create(), kScreenCentre + Point(0, 50));
    banner->setName("SubmarineBanner");
    banner->addChild(Sprite::create("Img_GameView_Submarine_Bg.png"));
    banner->addAt(Sprite::create(formatText("Img_UserInfo_Submarine_%d.png", m_level)), {-190, 0});
    banner->setScaleY(0);
    banner->runAction(act::sequence({act::scaleXYTo(kBannerOpenSeconds, 1, 1), act::delay(staySeconds),
                                     act::scaleXYTo(kBannerOpenSeconds, 1, 0),
                                     act::call([this, next] { (this->*next)(); }), act::removeSelf()}));
    return banner;
}

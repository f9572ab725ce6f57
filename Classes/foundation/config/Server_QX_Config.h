// The configuration singleton: GameConfig.ini, the current channel's record, the gold-store offers, the prize lists
// and the question bank, read into one object that everything else asks.
#pragma once

#include <array>
#include <vector>

#include "foundation/config/ConfigBlocks.h"

class Server_QX_Config {
public:
    static constexpr int kOfferCount = 8;

    // Loads the files on first use, so nobody ever sees an unloaded configuration.
    static Server_QX_Config* share();
    static SysCfg* sharedCfg() { return share()->getSysCfg(); }

    // Reads the five files, unless they were read before and `force` is false.
    void loadcfg(bool force = false);

    SysCfg* getSysCfg() { return &m_system; }
    HouseCfg* getHouseCfg() { return &m_house; }
    BigFishCfg* getBigFishCfg() { return &m_bigFish; }
    TaskCfg* getTaskCfg() { return &m_task; }
    EventCfg* getEventCfg() { return &m_events; }

    const ChannelCfg& QX_GetChannelCfg() const { return m_channel; }
    void SetChannelCfgAllOpen(bool open) { m_channel.bAllOpen = open; }

    const ScoreCfg& QX_GetScoreCfg() const { return m_scores; }

    // An all-zero row for an index without an offer.
    ActiveFavorableCfg QX_GetActiveFavorableCfg(int index) const;
    bool IsOpenActiveFavorable() const { return true; }

    // The id of a random question, from either type with equal odds; -1 when the bank is empty.
    int RandGameQuestion() const;

    // An empty record for an unknown id.
    GameQuestion GetGameQuestion(int id) const;

private:
    void loadGameConfig();
    void loadQuestions();
    void loadChannel();
    void loadOffers();
    void loadScores();

    bool m_loaded = false;
    SysCfg m_system;
    HouseCfg m_house;
    BigFishCfg m_bigFish;
    TaskCfg m_task;
    EventCfg m_events;
    ChannelCfg m_channel;
    std::array<ActiveFavorableCfg, kOfferCount> m_offers{};
    ScoreCfg m_scores;
    std::vector<GameQuestion> m_firstTypeQuestions;
    std::vector<GameQuestion> m_otherQuestions;
};

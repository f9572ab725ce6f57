// A claim's saves as one commit: while one lives, a save written at once waits for its end, so that everything saved
// meanwhile lands together, such as a purchase's credit with its record's settlement or a reward with its mark. A
// claim that only queued its saves leaves them for the frame's end, which commits them together anyway.
#pragma once

#include <functional>

namespace engine {

class SaveTogether {
public:
    // Synced: its end commits, and waits for the disk as syncSaves does. One that goes out of scope with a claim
    // within it that landed on the writer's thread (commitThen) lands there too.
    explicit SaveTogether(bool synced = false);
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;
    ~SaveTogether();

    // Ends it now: whether the commit reached the disk (always true when an outer one still lives).
    bool commit();
    // Ends it now with a synced commit on the writer's thread, whatever it was made as: `landed` is told at the end
    // of the next frame, with whether the commit reached the disk (see Files::syncSavesThen).
    void commitThen(std::function<void(bool landed)> landed);

private:
    bool m_synced;
    bool m_open = true;
};

}  // namespace engine

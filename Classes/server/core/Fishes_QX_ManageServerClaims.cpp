// A claim's request at a table: its commit on the writer's thread, its replies held until it has landed.
#include <memory>

#include "engine/storage/SaveTogether.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/HeldReplies.h"

namespace FishSpace {

bool Fishes_QX_ManageServer::landClaim(const std::function<bool()>& request) {
    engine::SaveTogether together(true);
    if (m_heldReplies) return request();
    auto held = std::make_shared<HeldReplies>();
    m_heldReplies = held.get();
    const bool accepted = request();
    m_heldReplies = nullptr;
    // The claim is shown done once it is on the disk; one that did not land shows nothing of what it gave, and its
    // commit, held, lands with a later one or not at all.
    together.commitThen([held](bool landed) {
        if (!landed) {
            Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kClaimNotSaved));
        } else if (Fishes_QX_ManageServer* server = share(false)) {
            held->deliver(*server);
        }
    });
    return accepted;
}

bool Fishes_QX_ManageServer::holdsReply(GameReply sub, Payload record) {
    if (!m_heldReplies || !dataSink()) return false;
    m_heldReplies->holdGame(dataSink(), sub, record);
    return true;
}

}  // namespace FishSpace

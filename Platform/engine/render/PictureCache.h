// Picture files decoded on a worker before they are first drawn, so that the frame that first shows one only uploads
// its pixels. Decoding early changes nothing but when the pixels are ready: a file asked for before its turn on the
// worker is decoded by the one who asks, as if it had never been warmed. A look of a file is its pixels or a part of
// them, in colour or grey; the parts of one file that wait together are cut from one reading of it.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/InkMap.h"

namespace engine {

// A file's pixels as the worker decoded them, and the map of their ink that it made of them.
struct DecodedPicture {
    Bitmap bitmap;
    InkMap ink;
};

class PictureCache {
public:
    // Queues the file, unless it is queued or decoded already. The worker decodes what is queued in turn, while the
    // decoded pixels that wait to be taken stay within the cache's budget; `bytes`, what the file's pixels will hold
    // if the caller knows it, keeps them within it from the start of a decode.
    static void warm(const std::string& path, const Look& look = {}, size_t bytes = 0);
    // A queued file goes first, whatever the decoded ones hold: someone waits for it.
    static void hasten(const std::string& path, const Look& look = {});
    // The decoded pixels, handed over once. A decode under way is waited for; a queued one is taken off the queue.
    // Nothing when the file was not warmed or could not be read: the caller then reads it itself.
    static std::optional<DecodedPicture> take(const std::string& path, const Look& look = {});
    // Queued or being decoded: take() would wait for it, or take it off the queue.
    static bool isPending(const std::string& path, const Look& look = {});
    // Returns once the file is neither queued nor being decoded; hastens it meanwhile.
    static void waitFor(const std::string& path, const Look& look = {});
    // Decoded and waiting to be taken.
    static bool isDecoded(const std::string& path, const Look& look = {});
    // Forgets what is queued and what is decoded and not taken.
    static void clear();
    // The same for one file: taken off the queue, its decoded pixels freed, and a decode under way not kept.
    static void forget(const std::string& path, const Look& look = {});
    // What the decoded ones that wait to be taken hold.
    static size_t bytes();
    // How long the worker took over the file the last time it decoded it, in milliseconds; 0 if it never did.
    static double decodeMs(const std::string& path, const Look& look = {});
};

}  // namespace engine

/*
 * Digests a value's text together with a salt from the settings, and lets a signed number change
 * only while its signature still matches.
 */
#include "model/score/Signature.h"

#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/Md5.h"
#include "model/save/Saturating.h"

std::string signatureOf(std::string_view text) {
    return md5_str(std::string(text) + Settings::get().signatureSalt);
}

std::string SignedNumber::currentSignature() const {
    return signatureOf(std::to_string(value) + '|');
}

// A fresh number has an empty signature, so sign() must run before the first change.
bool SignedNumber::changeTo(int64_t newValue) {
    if (!intact()) {
        postNotification("SIGNERROR");
        return false;
    }
    value = saturated<int32_t>(newValue);
    sign();
    return true;
}

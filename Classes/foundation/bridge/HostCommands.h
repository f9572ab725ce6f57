// The numbers of the commands that the game sends to its host, and of the results that come back.
// A command that is answered later is answered with its own number, unless noted.
#pragma once

namespace HostCommand {

inline constexpr int kCopyText = 120;

// Queries, answered at once with a text.
inline constexpr int kNetworkState = 5240;
inline constexpr int kPaste = 5241;
inline constexpr int kVersion = 5242;
inline constexpr int kBundleId = 5243;
inline constexpr int kDeviceId = 5244;
inline constexpr int kOrderText = 5247;
inline constexpr int kRatio = 5248;
inline constexpr int kOpenWay = 20117;

inline constexpr int kShareWithFriend = 10280;
inline constexpr int kShare = 10281;
inline constexpr int kSharePicture = 10282;
inline constexpr int kSharePictureWithFriend = 10283;
inline constexpr int kPay = 20100;  // Answered with kPaySucceeded, kPayFailed or kPayMessage.
inline constexpr int kExitGame = 20102;
inline constexpr int kMoreGames = 20103;
inline constexpr int kReview = 20104;
inline constexpr int kAdvert = 20105;
inline constexpr int kActiveUser = 20107;
inline constexpr int kCustomerService = 20109;
inline constexpr int kOpenUrl = 20111;
inline constexpr int kStartGame = 20112;
inline constexpr int kBanner = 20113;
inline constexpr int kOpenWebView = 20114;
inline constexpr int kHideWebView = 20115;
inline constexpr int kRemoveWebView = 20116;
inline constexpr int kWebPage = 20118;

}  // namespace HostCommand

namespace HostResult {

inline constexpr int kShareWithFriend = HostCommand::kShareWithFriend;
inline constexpr int kShare = HostCommand::kShare;
inline constexpr int kSharePicture = HostCommand::kSharePicture;
inline constexpr int kSharePictureWithFriend = HostCommand::kSharePictureWithFriend;
inline constexpr int kPaySucceeded = 20100;  // The text is the order text, or empty when the host has lost it.
inline constexpr int kPayFailed = 20101;     // The text is the reason.
inline constexpr int kPayMessage = 80101;    // A message of the payment service for the player.
inline constexpr int kReview = HostCommand::kReview;
inline constexpr int kAdvert = HostCommand::kAdvert;
inline constexpr int kToast = 20106;  // Shown by the bridge itself; reaches no callback.
inline constexpr int kActiveUser = HostCommand::kActiveUser;
inline constexpr int kPing = 20108;  // Answered at once; reaches no callback.
inline constexpr int kCustomerService = HostCommand::kCustomerService;
inline constexpr int kStartGame = HostCommand::kStartGame;
inline constexpr int kOpenWebView = HostCommand::kOpenWebView;
inline constexpr int kWebPage = HostCommand::kWebPage;

}  // namespace HostResult

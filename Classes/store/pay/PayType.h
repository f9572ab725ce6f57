// The two codes that go to the host with an offer: how the player pays, and which screen sold it.
#pragma once

namespace PayMethod {

inline constexpr int Other = 0;
inline constexpr int Sms = 1;
inline constexpr int Alipay = 2;
inline constexpr int UnionPay = 3;
inline constexpr int WeChat = 4;
inline constexpr int WeChatOfChannel = 5;

// What a screen asks for; the chooser may replace it.
inline constexpr int Default = Sms;

}  // namespace PayMethod

namespace PayType {

inline constexpr int MissedSignIn = 1;
inline constexpr int GoldStore = 2;
inline constexpr int FirstPay = 3;
inline constexpr int LuckyBag = 4;
inline constexpr int QuickPay = 5;
inline constexpr int LimitedBag = 6;
inline constexpr int NewPlayerMakeUp = 7;
inline constexpr int NewPlayerRedraw = 8;
inline constexpr int PayDayMakeUp = 9;
inline constexpr int LineCard = 10;
inline constexpr int CrazySpin = 11;
inline constexpr int Festival = 12;
inline constexpr int VipBag = 14;
inline constexpr int MedalBag = 15;
inline constexpr int PropBag = 16;
inline constexpr int Cannon = 18;
inline constexpr int NewGift = 19;

}  // namespace PayType

// The web page that the notice board's activity tab shows.
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

constexpr char kActivityPage[] = R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>活动</title></head><body>
<h1>潮汐捕鱼 · 活动指南</h1>
<p>每日签到：在大厅点击“免费金币”，连续签到奖励更丰厚。</p>
<p>限时活动：点击“活动”参加，红点表示有奖励可领。</p>
<p>竞技场：与三位船长同场比拼，赢取功勋，登上排行榜。</p>
</body></html>
)";

}  // namespace

void addPageService(Routes& routes, const Context&) {
    routes.get("/arcade/refActivitiPage", [](const Request&) {
        return Reply{kStatusOk, kActivityPage, "text/html; charset=utf-8"};
    });
}

}  // namespace services

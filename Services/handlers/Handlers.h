// The services, one source file each. A new one adds its routes in a function like these and joins kAllServices.
// The context outlives the routes.
#pragma once

#include "Services/core/Context.h"
#include "Services/core/Routes.h"

namespace services {

inline constexpr char kDownloadFolder[] = "downloads";

void addTimeService(Routes& routes, const Context& context);
void addVersionService(Routes& routes, const Context& context);
void addDownloadService(Routes& routes, const Context& context);
void addStatisticsService(Routes& routes, const Context& context);
void addOrderService(Routes& routes, const Context& context);
void addExchangeService(Routes& routes, const Context& context);
void addRankService(Routes& routes, const Context& context);
void addCardService(Routes& routes, const Context& context);
void addFishPondService(Routes& routes, const Context& context);
void addPageService(Routes& routes, const Context& context);

inline constexpr std::array kAllServices{
    addTimeService,
    addVersionService,
    addDownloadService,
    addStatisticsService,
    addOrderService,
    addExchangeService,
    addRankService,
    addCardService,
    addFishPondService,
    addPageService,
};

}  // namespace services

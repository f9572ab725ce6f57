// A player whose purchases were turned down again and again: each leaves an open record for good, since the order
// service cannot say that an order will never be paid. With that many records, one question to the order service and
// its answer (the time measured, by the wall clock, the service's round trip and the synced save included), and the
// counters: what the game's own thread spends on it (`answer_cpu_ms`), on the start that reads the records
// (`start_cpu_ms`) and on one more purchase's record, saved with fsync (`purchase_ms`, `purchase_cpu_ms`); and the
// file's size (`file_kb`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Services/LocalServices.h"
#include "Timing.h"
#include "engine/core/Clock.h"
#include "engine/core/PendingWork.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/settings/Settings.h"
#include "store/orders/IDFA_QX_Helper.h"

namespace {

using namespace std::chrono_literals;

std::string orderText(int count) {
    return "A1B2C3T1798000000N" + std::to_string(count);
}

// The file as the game writes it, without the check that a file of an older build lacks too.
void writeOpenRecords(int count) {
    Json::Value file(Json::objectValue);
    Json::Value& records = file["m_vecPayRecord"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value record(Json::objectValue);
        record["strPayOrderNum"] = orderText(i);
        record["strPaySignNum"] = "kt001";
        record["iState"] = 0;
        record["iCount"] = 0;
        records.append(record);
    }
    engine::Files::removeSave("IDFA_1.dat");
    engine::Files::writePath(engine::Files::writableFolder() + "IDFA_1.dat", engine::compactJson(file));
}

// Until the answer has come and been handled, as the frames would.
void awaitAnswer() {
    engine::PendingWork::waitForAll(30s);
    engine::Director::instance().tick(1.0f / 60);
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

void OrderRecords(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto services = services::LocalServices::start(
        {.dataFolder = engine::Files::writableFolder() + "services/", .now = engine::Clock::now});
    if (!services) return state.SkipWithError("the services did not start");
    Settings::get().useServicesAt(services::LocalServices::kHost, services->tcpPort(), services->httpPort());
    Server_QX_Config::share()->SetChannelCfgAllOpen(true);
    writeOpenRecords(count);

    std::unique_ptr<IDFA_QX_Helper> orders;
    const double start = threadMillisecondsOf([&orders] { orders = std::make_unique<IDFA_QX_Helper>(); });
    if (std::ssize(orders->payRecords()) != count) return state.SkipWithError("the records did not load");

    std::vector<double> answers;
    for (auto _ : state) {
        answers.push_back(threadMillisecondsOf([&orders] {
            orders->QX_SendPayRecord();
            awaitAnswer();
        }));
    }

    std::vector<double> purchases, purchasesCpu;
    for (int i = 0; i < 5; ++i) {
        purchasesCpu.push_back(threadMillisecondsOf([&] {
            purchases.push_back(millisecondsOf([&] { orders->QX_AddPayRecord(orderText(count + i), "kt001"); }));
        }));
    }
    const auto file = engine::Files::readSave("IDFA_1.dat");

    state.counters["start_cpu_ms"] = start;
    state.counters["answer_cpu_ms"] = median(answers);
    state.counters["purchase_ms"] = median(purchases);
    state.counters["purchase_cpu_ms"] = median(purchasesCpu);
    state.counters["file_kb"] = file ? static_cast<double>(file->size()) / 1024 : -1;
    orders.reset();
    Settings::get().useNoServices();
}

BENCHMARK(OrderRecords)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

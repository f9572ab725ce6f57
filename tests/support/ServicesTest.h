// The engine's fixture with a recording host and the real local services, which follow the virtual clock.
// A test folder that uses it links `services`: tidelorn_test_folder(name services).
#pragma once

#include "Services/LocalServices.h"
#include "Services/core/JsonFile.h"
#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/settings/Settings.h"
#include "support/EngineTest.h"
#include "support/RecordingHost.h"

class ServicesTest : public EngineTest {
protected:
    ServicesTest() { startServices(); }

    static std::string servicesFolder() { return engine::Files::writableFolder() + "services/"; }

    // Also restarts them, on the same data folder.
    void startServices() {
        m_services.reset();
        m_services = services::LocalServices::start({.dataFolder = servicesFolder(), .now = engine::Clock::now});
        ASSERT_TRUE(m_services);
        Settings::get().useServicesAt(services::LocalServices::kHost, m_services->tcpPort(), m_services->httpPort());
    }

    void stopServices() {
        m_services.reset();
        Settings::get().useNoServices();
    }

    // An order that the host opened and booked, as after a payment, at an offer's price in whole currency units.
    bool bookPaidOrder(const std::string& orderText, int price = 6) {
        return m_services->openOrder(orderText, price) && m_services->bookPaidOrder(orderText, price);
    }

    // One of the services' state files, as they would find it at a start; null when there is none.
    static Json::Value serviceState(const std::string& name) { return services::JsonFile::read(servicesFolder() + name); }

    RecordingHost m_host;
    std::unique_ptr<services::LocalServices> m_services;
};

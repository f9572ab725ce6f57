// The notice board: the channel's notice text and, on request, tabs for the activity web page and the store's offers.
// Without a notice it leaves at once. Either way it posts "ShowNextDialog" when it has gone.
#pragma once

#include <string>

#include "foundation/dialog/DialogBase.h"

enum class StoreTab;

class NewInformation_QX_Layer : public DialogBase {
public:
    enum class Enter { AllTabs, NoticeOnly };

    explicit NewInformation_QX_Layer(Enter mode = Enter::NoticeOnly) : m_mode(mode) {}

    void onEnter() override;
    void onExit() override;

private:
    enum class Tab { Notice, Web, Welfare };

    void initUI(const std::string& notice);
    void changeShowState(Tab tab);
    void openStore(StoreTab tab);

    void openWebView();
    void stopWebView();
    void showStopButton() { show("Button_Stop"); }
    void setLoading(bool loading);
    void showWebAlert(bool failed);
    void JniCallback(int code, const std::string& text);

    Enter m_mode;
    Tab m_tab = Tab::Notice;
    bool m_stopped = false;  // The player gave up waiting for the web page.
};

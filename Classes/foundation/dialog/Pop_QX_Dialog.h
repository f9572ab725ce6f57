// The message boxes: with one or two buttons, or a toast, a prop message or a pay notice that fades by itself.
// All stand on the running scene, so they can be found and closed from anywhere. Texts may be GBK or UTF-8.
#pragma once

#include <functional>
#include <string>

#include "foundation/dialog/DialogBase.h"

class Pop_QX_Dialog : public DialogBase {
public:
    using Answer = std::function<void()>;

    static constexpr int kZOrder = 60000;

    // A button calls its answer and nothing else, so the answer closes the box itself (RemovePopDialog).
    // A button without an answer, or whose owner has gone, clicks and closes every box. `swap` puts Cancel on the left.
    static Pop_QX_Dialog* createOk(Object* owner, std::string_view text, Answer confirm = {});
    static Pop_QX_Dialog* createOkAndCancel(Object* owner, std::string_view text, Answer confirm, Answer cancel = {},
                                            bool swap = false);

    // These close every open box first, and let touches through.
    static Pop_QX_Dialog* QX_createSimpleMsg(std::string_view text);
    static Pop_QX_Dialog* createPropMsg(std::string_view propText, std::string_view text);
    static Pop_QX_Dialog* createPayMsg();

    static void RemovePopDialog();
    static void RemoveSimpleMsg();
    static bool isHavePopDialog();

    // Click and close every box.
    static void QX_DialogConfirm();
    static void QX_DialogCancel() { QX_DialogConfirm(); }

    explicit Pop_QX_Dialog(bool simple);

    const std::string& message() const { return m_message; }

    // Puts Cancel on the left of a box with two buttons, or back on the right.
    void SetBtnMove(bool swap);

    // Pops in up to another size than its own.
    void QX_display(float scale, bool shadow);
    using DialogBase::QX_display;
    // A quicker way in and out than QX_display and destroy.
    void show();
    void close();

    void onEnter() override;

private:
    static Pop_QX_Dialog* openWithButtons(std::string_view text);
    static Pop_QX_Dialog* openSimple(float staySeconds);
    static std::vector<Pop_QX_Dialog*> openBoxes();

    void addBackground(engine::Size size, engine::Point centre = engine::kScreenCentre);
    void addButton(std::string_view picture, engine::Point position, int tag, Object* owner, Answer answer);
    Node* addMessage(std::string_view text, int fontSize, engine::Color color, float width, engine::Point position);

    std::string m_message;
    bool m_simple;
};

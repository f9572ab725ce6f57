/*
 * Rebuilds the whole row of labels after every change of the pieces, size or style, so the setters
 * may be called in any order.
 */
#include "foundation/ui/LabelColor.h"

#include "engine/widgets/Label.h"

using namespace engine;

void LabelColor::setLabelInfo(std::vector<LabelInfo> pieces) {
    m_pieces = std::move(pieces);
    QX_updateInfo();
}

void LabelColor::setFontSize(int size) {
    m_fontSize = size;
    QX_updateInfo();
}

void LabelColor::setFontName(std::string style) {
    m_style = std::move(style);
    QX_updateInfo();
}

void LabelColor::QX_updateInfo() {
    removeAllChildren();
    Size line;
    for (const LabelInfo& piece : m_pieces) {
        Label* label =
            m_style.empty() ? Label::create(piece.text, m_fontSize) : Label::create(piece.text, m_style, m_fontSize);
        label->setTextColor(piece.color);
        label->setAnchor({});
        addAt(label, {line.width, 0});
        line = {line.width + label->size().width, label->size().height};
    }
    setSize(line);
}

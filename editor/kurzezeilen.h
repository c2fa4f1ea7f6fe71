#pragma once

#include "text.h"

#include <QStyledItemDelegate>

// A row or cell shows at most this many characters, more than any column is wide: laying out a
// line of megabytes that anyone may have put into a page would freeze the window. The item
// keeps the whole text for the edit fields and the save.
class KurzeZeilen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr qsizetype zeichen = 500;

    QString displayText(const QVariant& wert, const QLocale& locale) const override {
        if (wert.typeId() == QMetaType::QString) {
            const QString text = wert.toString();
            if (text.size() > zeichen)
                return QStyledItemDelegate::displayText(pages::gekuerzt(text, zeichen), locale);
        }
        return QStyledItemDelegate::displayText(wert, locale);
    }
};

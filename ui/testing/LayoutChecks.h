#pragma once
// Layout checks shared by the screenshot tests.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QTextOption>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/PollUntil.h"
#include "platform/x11/ServerGeometry.h"
#include "ui/kit/InfoPanel.h"

namespace kairon {

// True when every shown leaf widget under Root whose height follows its
// width (a wrapped label, a wrapping check box) is at least that tall, so no
// wrapped line is cut off. A widget that places its children without a
// layout (a tab widget) is no leaf: its figure is the preferred height of
// its tallest page, which a squeezed list inside gives up without cutting
// anything, and the page's own leaves are checked.
inline bool WrappedTextsFit(const QWidget& root) {
    const auto isLeaf = [](const QWidget& widget) {
        const auto children = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return widget.layout() == nullptr &&
               std::none_of(children.begin(), children.end(),
                            [](const QWidget* child) { return child->hasHeightForWidth(); });
    };
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisible() && widget->hasHeightForWidth() && isLeaf(*widget) &&
            widget->height() < widget->heightForWidth(widget->width()))
            return false;
    return true;
}

// The width of the widest line of a wrapped plain-text label's text: a word
// longer than the label is wide shows as a line wider than the label.
inline int WidestWrappedLine(const QLabel& label) {
    const int width = label.contentsRect().width() - 2 * label.margin() - label.indent();
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    QTextOption wrap = document.defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrap);
    document.setPlainText(label.text());
    document.setTextWidth(width);
    return static_cast<int>(document.idealWidth());
}

// How a failed check names Widget: its object name, else its class.
inline std::string WidgetName(const QWidget& widget) {
    return (widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                          : widget.objectName())
        .toStdString();
}

// The part of Widget in sight, in its own coordinates: what every ancestor
// up to its window leaves of it (a scroll area's viewport shows only what
// lies within it).
inline QRect PartInSight(const QWidget& widget) {
    QRect part = widget.rect();
    for (const QWidget* ancestor = widget.parentWidget(); ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        part &= ancestor->rect().translated(-widget.mapTo(ancestor, QPoint(0, 0)));
        if (ancestor->isWindow()) break;
    }
    return part;
}

// The scroll area whose viewport holds Widget; null when there is none.
inline const QAbstractScrollArea* ScrollAreaOf(const QWidget& widget) {
    for (const QWidget* ancestor = widget.parentWidget();
         ancestor != nullptr && !ancestor->isWindow(); ancestor = ancestor->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
        if (area != nullptr && area->viewport() == ancestor) return area;
    }
    return nullptr;
}

// Button is whole in sight, or wholly or partly out of sight in a scroll
// area that shows a scroll bar to bring it in: a button that a parent cuts
// with no way to scroll it into sight is cut.
inline void ExpectButtonInSight(const QAbstractButton& button) {
    const std::string name =
        button.text().isEmpty() ? WidgetName(button) : button.text().toStdString();
    const QRect inSight = PartInSight(button);
    if (inSight == button.rect()) return;
    const QAbstractScrollArea* area = ScrollAreaOf(button);
    const bool scrolls = area != nullptr && (area->verticalScrollBar()->isVisible() ||
                                             area->horizontalScrollBar()->isVisible());
    if (inSight.isEmpty())
        EXPECT_TRUE(area == nullptr || scrolls)
            << name << " is out of sight with no scroll bar to bring it in";
    else EXPECT_TRUE(scrolls) << name << " is cut";
}

// Panel keeps its text clear of its close cross: no pixel within two of the
// cross is darker than the cross, as the text's would be.
inline void ExpectTextClearOfCloseCross(TInfoPanel& panel) {
    if (!panel.AllowClose()) return;
    const QImage image = panel.grab().toImage();
    const QRect around = panel.CloseGlyphRect().adjusted(-2, -2, 2, 2) & image.rect();
    const int cross = qGray(panel.CloseGlyphColor().rgb());
    int darkest = 255;
    for (int x = around.left(); x <= around.right(); ++x)
        for (int y = around.top(); y <= around.bottom(); ++y)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    EXPECT_GE(darkest, cross) << panel.Caption().toStdString() << ": the close cross covers text";
}

// Every shown text under Window is whole: each button with a text is as
// wide as it needs (a wrapping one as tall), each label of one line as wide
// as its text, and each wrapped label shows all its lines, none wider than
// the label. Every shown button is whole in sight (ExpectButtonInSight),
// and every hint panel's text clear of its cross.
inline void ExpectTextsWhole(QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (auto* panel = qobject_cast<TInfoPanel*>(widget)) ExpectTextClearOfCloseCross(*panel);
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            ExpectButtonInSight(*button);
        const auto* tool = qobject_cast<QToolButton*>(widget);
        const bool iconOnly =
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull();
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !button->text().isEmpty() && !iconOnly) {
            if (button->hasHeightForWidth()) {
                EXPECT_GE(button->height(), button->heightForWidth(button->width()))
                    << button->text().toStdString() << " is cut";
            } else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->text().toStdString() << " is cut";
            } else {
                // A push button's size hint has a smallest width of the
                // style's; its text needs only its own width and a margin.
                const QString text = QString(button->text()).remove(u'&');
                EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(text) + 6)
                    << button->text().toStdString() << " is cut";
            }
        }
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || label->text().isEmpty()) continue;
        const bool plain =
            label->textFormat() == Qt::PlainText ||
            (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        if (!label->wordWrap()) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width())
                << label->text().toStdString() << " is cut";
            EXPECT_GE(label->height(), label->sizeHint().height())
                << label->text().toStdString() << " is cut";
            continue;
        }
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString() << " is cut";
        if (plain) {
            EXPECT_LE(WidestWrappedLine(*label),
                      label->contentsRect().width() - 2 * label->margin() - label->indent())
                << label->text().toStdString() << " runs past its box";
        }
    }
}

// Every command of each shown tool bar under Window has its own shown
// button: none waits behind the bar's overflow arrow.
inline void ExpectCommandsShown(QWidget& window) {
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        if (!bar->isVisible()) continue;
        for (QAction* action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator()) continue;
            const QWidget* button = bar->widgetForAction(action);
            EXPECT_TRUE(button != nullptr && button->isVisible())
                << action->text().toStdString() << " is hidden behind the overflow arrow";
        }
    }
}

// The window has the size its layout asks for, at Qt and at the X server
// alike. A window that grows with its content asks the window manager for
// the new size, and an answer to an older request may first size it back:
// until the last answer came, its children lie in a size it won't keep.
// (A window's layout sets the window's smallest size, and a fixed one its
// largest too.)
inline bool HasLayoutSize(const QWidget& window) {
    const QSize size = window.size();
    if (size != size.expandedTo(window.minimumSize()).boundedTo(window.maximumSize())) return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    return ServerGeometry(window.winId()).size() == size;
}

// True when Checks report no failure; what they report is kept from the
// test.
inline bool PassesQuietly(const std::function<void()>& checks) {
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter quiet(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        checks();
    }
    for (int i = 0; i < results.size(); ++i)
        if (results.GetTestPartResult(i).failed()) return false;
    return true;
}

// Makes Checks once they pass or the poll's deadline has passed. A change
// (new texts, a new size, another page shown) lays the widgets out again
// only when the event loop next runs, in as many passes as layouts nest,
// while a wait for the change itself ends as soon as it is made: a window
// is judged after its layouts had their chance to catch up.
inline void ExpectOnceSettled(const std::function<void()>& checks) {
    PollUntil([&] { return PassesQuietly(checks); });
    checks();
}

// ExpectWholeAndApart's checks, made at once.
inline void ExpectPartsWholeAndApart(QWidget& window) {
    ExpectTextsWhole(window);
    ExpectCommandsShown(window);
    std::vector<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->parentWidget() != &window) continue;
        shown.push_back(widget);
        EXPECT_TRUE(window.rect().contains(widget->geometry())) << WidgetName(*widget);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << WidgetName(*shown[i]) << " overlaps " << WidgetName(*shown[j]);
}

// Every text and command of the window is shown whole (ExpectTextsWhole,
// ExpectCommandsShown), each of the window's shown children lies inside
// the window, and no two of them overlap; all checked once the window has
// the size its layout asks for and its layouts have caught up
// (ExpectOnceSettled).
inline void ExpectWholeAndApart(QWidget& window) {
    ASSERT_TRUE(PollUntil([&] { return HasLayoutSize(window); }))
        << "the window never took the size its layout asks for: " << window.width() << "x"
        << window.height() << ", smallest " << window.minimumWidth() << "x"
        << window.minimumHeight() << ", at the X server " << ServerGeometry(window.winId()).width()
        << "x" << ServerGeometry(window.winId()).height();
    ExpectOnceSettled([&] { ExpectPartsWholeAndApart(window); });
}

// The window manager's frame around Window (left, right, top, bottom) as it
// tells it in _NET_FRAME_EXTENTS; empty until it has framed the window.
inline QList<int> FrameExtents(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    xprop.waitForFinished();
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const qsizetype at = out.indexOf(u'=');
    if (at < 0) return {};
    QList<int> extents;
    for (const QString& part : out.mid(at + 1).split(u',')) extents.append(part.trimmed().toInt());
    return extents.size() == 4 ? extents : QList<int>{};
}

// Window with its frame, where the X server has them, lies within its
// screen's free area once the window manager framed it: nothing of it is
// out of the user's reach.
inline void ExpectOnScreen(const QWidget& window) {
    QList<int> frame;
    ASSERT_TRUE(PollUntil([&] { return !(frame = FrameExtents(window)).isEmpty(); }))
        << "the window manager never framed the window";
    const QRect area = window.screen()->availableGeometry();
    QRect framed;
    // The window manager may still be placing it.
    EXPECT_TRUE(PollUntil([&] {
        framed = ServerGeometry(window.winId()).adjusted(-frame[0], -frame[2], frame[1], frame[3]);
        return area.contains(framed);
    })) << WidgetName(window)
        << " with its frame at " << framed.x() << "," << framed.y() << " " << framed.width() << "x"
        << framed.height() << " reaches past the screen's free area " << area.width() << "x"
        << area.height();
}

// Every tab of every shown tab bar under Window is in sight without
// scrolling the bar, and a tab too narrow for its text (elided) carries the
// whole text in its tooltip.
inline void ExpectTabsWhole(QWidget& window) {
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = QString(bar->tabText(i)).replace(QStringLiteral("&&"), "&");
            const QRect tab = bar->tabRect(i);
            EXPECT_TRUE(bar->rect().contains(tab)) << text.toStdString() << " is out of sight";
            const int needed = bar->fontMetrics().horizontalAdvance(text) +
                               bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            if (needed > tab.width()) {
                EXPECT_TRUE(bar->tabToolTip(i).contains(text))
                    << text.toStdString() << " is cut and has no tooltip with the whole text";
            }
        }
    }
}

// The tooltip that a pointer resting at At in Widget raises; empty for none.
inline QString TooltipAt(QWidget& widget, const QPoint& at) {
    QToolTip::hideText();
    EXPECT_TRUE(PollUntil([] { return !QToolTip::isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Every shown item of View whose text is wider than the part of its cell in
// sight (elided by the view, or cut by the viewport's edge) raises the whole
// text as its tooltip when the pointer rests on it, so the user can read it.
inline void ExpectItemsWholeOrTipped(QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    const QRect viewport = view.viewport()->rect();
    // The style draws an item's text this far inside its cell, and elides
    // the text that is wider than what is left.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int checkBox = view.style()->pixelMetric(QStyle::PM_IndicatorWidth) + margins;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QRect cell = view.visualRect(index).intersected(viewport);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || cell.isEmpty()) continue;
            const bool hasIcon = !index.data(Qt::DecorationRole).isNull();
            const bool hasCheck = index.data(Qt::CheckStateRole).isValid();
            const int needed = view.fontMetrics().horizontalAdvance(text) + margins +
                               (hasIcon ? view.iconSize().width() + 4 : 0) +
                               (hasCheck ? checkBox : 0);
            if (needed <= cell.width()) continue;
            EXPECT_TRUE(TooltipAt(*view.viewport(), cell.center()).contains(text))
                << text.toStdString() << " is cut and has no tooltip with the whole text";
        }
    }
}

// Every shown closed chooser under Window whose entry is wider than its
// field raises the whole entry as its tooltip when the pointer rests on it.
inline void ExpectChoosersWholeOrTipped(QWidget& window) {
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        if (!box->isVisible() || box->currentText().isEmpty()) continue;
        QStyleOptionComboBox frame;
        frame.initFrom(box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &frame,
                                                         QStyle::SC_ComboBoxEditField, box);
        if (box->fontMetrics().horizontalAdvance(box->currentText()) <= field.width()) continue;
        EXPECT_TRUE(TooltipAt(*box, field.center()).contains(box->currentText()))
            << box->currentText().toStdString() << " is cut and has no tooltip with the whole text";
    }
}

}  // namespace kairon

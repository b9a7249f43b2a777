/*
 * Exercises the layout editor, which turns mouse drags and key releases on the preview into
 * element moves, undo entries and signals. EditorFixture builds the editor over LayoutFixture's
 * catalogue, QR element, drawing, undo stack and panel, loads the store's layout for an empty path
 * and spies on elementMoved and layoutTabNeeded. Pointer sends synthetic mouse events to whichever
 * widget was pressed, mapping panel coordinates through it on every event, so a widget that moves
 * during a drag keeps receiving positions in its own coordinates. The tests check snapping at
 * release, blocked directions, link propagation, slider centres, keyboard steps, undo, exclusive
 * selection, status text and panning.
 */
#include "LayoutFixture.h"

#include "app/ImageLayer.h"
#include "app/LayoutEditor.h"
#include "layout/ElementPictures.h"
#include "util/Rounding.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;

namespace {

// A mouse pointer over the preview panel: pressing on a widget makes it the grabber, which
// then receives every move and the release in its own coordinates, also after it has moved,
// as a real pointer grab does.
class Pointer
{
public:
    // All positions passed to this pointer are in the coordinates of this widget.
    explicit Pointer(QWidget *panel)
        : m_panel(panel)
    {
    }

    // The pressed widget stays the grabber for every later move and release until the next press;
    // only one button is held at a time.
    void press(QWidget *widget, QPoint panelPos, Qt::MouseButton button = Qt::LeftButton)
    {
        m_grabber = widget;
        m_at = panelPos;
        m_buttons = button;
        send(QEvent::MouseButtonPress, button);
    }
    // Moves carry Qt::NoButton as the event's button but the held button in its buttons state, as
    // Qt reports moves during a drag.
    void moveTo(QPoint panelPos)
    {
        m_at = panelPos;
        send(QEvent::MouseMove, Qt::NoButton);
    }
    void moveBy(int dx, int dy) { moveTo(m_at + QPoint(dx, dy)); }
    void release()
    {
        // Turns the held buttons back into the single button that press stored.
        const Qt::MouseButton button = Qt::MouseButton(int(m_buttons));
        // Cleared before sending, so the release event reports no buttons held, as a real release
        // does.
        m_buttons = Qt::NoButton;
        send(QEvent::MouseButtonRelease, button);
    }

private:
    void send(QEvent::Type type, Qt::MouseButton button)
    {
        // The mapping is redone for each event from the grabber's current position, so a grabber
        // moved by the drag gets the pointer relative to its new place.
        const QPoint local = m_grabber->mapFrom(m_panel, m_at);
        QMouseEvent event(type, QPointF(local), QPointF(m_grabber->mapToGlobal(local)), button, m_buttons,
                          Qt::NoModifier);
        // sendEvent delivers synchronously, so the editor's reaction is complete when the call
        // returns and the test can check it at once.
        QCoreApplication::sendEvent(m_grabber, &event);
    }

    QWidget *m_panel;
    QWidget *m_grabber = nullptr;
    QPoint m_at;
    Qt::MouseButtons m_buttons;
};

// A point on the line's drawn row, some pixels in from its left end.
QPoint onLine(const QWidget *line)
{
    // RowOffsetPx is the drawn row's offset inside the line widget; pressing 10 px in from the
    // left end hits the row itself.
    return line->pos() + QPoint(10, TImgLine::RowOffsetPx);
}

QPoint onSlider(const QWidget *slider)
{
    // BarOffsetPx is the bar's horizontal offset inside the slider widget, and 4 px down keeps the
    // press on the bar.
    return slider->pos() + QPoint(TCenterSlider::BarOffsetPx, 4);
}

struct EditorFixture : LayoutFixture
{
    // The editor is built over the fixture's members, and the spies after it, so each spy attaches
    // to a fully built editor.
    EditorFixture()
        : editor(catalogue.get(), qr, &drawing, undo.get(), &panel, nullptr)
        , pointer(&panel)
        , moved(&editor, &LayoutEditor::elementMoved)
        , tabNeeded(&editor, &LayoutEditor::layoutTabNeeded)
    {
        // Loading for an empty path gives the fallback positions the tests expect, such as
        // YearLine at 20 mm and 20.0 mm.
        store->LoadLayout(QString(), true);
        // The panel is shown so the elements are visible when events reach them and mapToGlobal
        // gives screen positions.
        panel.show();
    }

    // Builds a key release and returns whether the editor handled it; autoRepeat marks the
    // releases Qt sends for a held key.
    bool keyUp(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        return editor.keyReleased(&event);
    }

    // Declared before the pointer and the spies, matching the initialiser order the spies depend
    // on.
    LayoutEditor editor;
    Pointer pointer;
    QSignalSpy moved;
    QSignalSpy tabNeeded;
};

} // namespace

class TestLayoutEditor : public QObject
{
    Q_OBJECT

private slots:
    void pressAndReleaseWithoutMovingOnlySelects();
    void rightButtonDoesNotDrag();
    void onePixelDragLandsOnWholeMillimetres();
    void disallowedDirectionsDoNothing_data();
    void disallowedDirectionsDoNothing();
    void draggingTheFirstSubjectLineMovesItsFollowersAtRelease();
    void sliderMovesByPixelsAndSnapsAtRelease();
    void qrElementDragsInWholeMillimetres();
    void keyboardSteps_data();
    void keyboardSteps();
    void heldArrowMovesOnceAtRelease();
    void sliderKeysMoveTheCentre();
    void threeCtrlUpAndThreeUndos();
    void undoingEveryMoveLeavesTheLayoutAsLoaded();
    void saveEmptiesTheUndoStack();
    void sliderUndoAfterZoomReturnsTheOldCentre();
    void undoFollowsLinksOnTheElementsOwnPage();
    void oneElementIsActiveAtATime();
    void statusText_data();
    void statusText();
    void draggingTheSheetPansAndClickClearsSelection();
};

void TestLayoutEditor::pressAndReleaseWithoutMovingOnlySelects()
{
    EditorFixture f;
    f.showPage(pTitul);
    TImgLine *year = f.line("YearLine");
    f.pointer.press(year, onLine(year));
    f.pointer.release();

    // Pressing selects the line; the selected line shows a picture other than the plain line
    // picture.
    QCOMPARE(f.editor.ActiveLine(), year);
    QVERIFY(year->Picture() != ElementPictures::Line());
    QCOMPARE(year->X(), 20);
    QCOMPARE(year->Y(), 20.0);
    // A press and release in the same place moves nothing, so there is no undo entry and neither
    // signal is sent.
    QVERIFY(!f.undo->IsModified());
    QVERIFY(!f.undo->CanUndo());
    QCOMPARE(f.moved.count(), 0);
    QCOMPARE(f.tabNeeded.count(), 0);
}

void TestLayoutEditor::rightButtonDoesNotDrag()
{
    EditorFixture f;
    f.showPage(pTitul);
    TImgLine *year = f.line("YearLine");
    // A left drag of another line first, so that a stale start position would show.
    TImgLine *director = f.line("TitulDirectorLine");
    // The director line gets a real left drag first: 8 px is about 2.1 mm, enough for a move and
    // one elementMoved.
    director->SetX(60);
    f.pointer.press(director, onLine(director));
    f.pointer.moveBy(8, 0);
    f.pointer.release();
    QCOMPARE(f.moved.count(), 1);

    // A right-button drag only selects: YearLine keeps its fallback position and no undo entry is
    // added.
    f.pointer.press(year, onLine(year), Qt::RightButton);
    f.pointer.moveBy(20, 20);
    f.pointer.release();
    QCOMPARE(f.editor.ActiveLine(), year);
    QCOMPARE(year->X(), 20);
    QCOMPARE(year->Y(), 20.0);
    QCOMPARE(f.moved.count(), 1);
    QCOMPARE(f.undo->Count(), 1);
}

void TestLayoutEditor::onePixelDragLandsOnWholeMillimetres()
{
    EditorFixture f;
    f.showPage(pTitul);
    TImgLine *year = f.line("YearLine");
    // An off-grid Y of 20.4 mm shows whether release snaps to whole millimetres.
    year->SetY(20.4);
    f.pointer.press(year, onLine(year));
    // 1 px is about 0.26 mm and rounds away, so X stays 20, while Y snaps from 20.4 to 20.0
    // although the pointer moved only sideways.
    f.pointer.moveBy(1, 0);
    // The page is not redrawn during the drag.
    QCOMPARE(f.moved.count(), 0);
    f.pointer.release();

    QCOMPARE(year->X(), 20);
    QCOMPARE(year->Y(), 20.0);
    // The pixel row is recomputed from the snapped millimetres, less the row offset.
    QCOMPARE(year->y(), Round(20 * f.drawing.PxPerMmY) - TImgLine::RowOffsetPx);
    QVERIFY(f.undo->IsModified());
    QCOMPARE(f.undo->Count(), 1);
    QCOMPARE(f.undo->Top().CtrlType, ctLine);
    // The undo entry keeps the exact value before the drag, 20.4, not the snapped one.
    QCOMPARE(f.undo->Top().OldY, 20.4);
    QCOMPARE(f.moved.count(), 1);
    QCOMPARE(f.moved.first().first().value<QObject *>(), year);
    // One layoutTabNeeded at release, alongside the single elementMoved.
    QCOMPARE(f.tabNeeded.count(), 1);
    QVERIFY(!year->IsDragging());
}

void TestLayoutEditor::disallowedDirectionsDoNothing_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");        // 0: a mouse drag instead
    QTest::addColumn<QPoint>("drag");

    // Each row tries a direction the element's kind cannot move in: centred and X-linked lines
    // take X from their leader, Y-linked lines take Y from theirs, and sliders move only sideways.
    QTest::newRow("centred line, Left") << "TitulFio1Line" << int(pTitul) << int(Qt::Key_Left) << QPoint();
    QTest::newRow("centred line, Right") << "SchoolLine" << int(pTitul) << int(Qt::Key_Right) << QPoint();
    QTest::newRow("X-linked line, Left") << "PrilIOStatusLine" << int(pFront) << int(Qt::Key_Left) << QPoint();
    QTest::newRow("X-linked line, Right") << "LeftBottomSubjLine" << int(pBack) << int(Qt::Key_Right) << QPoint();
    QTest::newRow("Y-linked line, Up") << "RightTopSubjLine" << int(pBack) << int(Qt::Key_Up) << QPoint();
    QTest::newRow("Y-linked line, Down") << "FrontTopMarkLine" << int(pFront) << int(Qt::Key_Down) << QPoint();
    QTest::newRow("slider, Up") << "csLeftCenterTitul" << int(pTitul) << int(Qt::Key_Up) << QPoint();
    QTest::newRow("slider, Down") << "csRightCenterPril" << int(pFront) << int(Qt::Key_Down) << QPoint();
    QTest::newRow("centred line dragged sideways") << "TitulFio2Line" << int(pTitul) << 0 << QPoint(30, 0);
    QTest::newRow("Y-linked line dragged up and down") << "LeftTopMarkLine" << int(pBack) << 0 << QPoint(0, 30);
    QTest::newRow("slider dragged down") << "csLeftCenterPril" << int(pFront) << 0 << QPoint(0, 30);
}

void TestLayoutEditor::disallowedDirectionsDoNothing()
{
    QFETCH(QString, element);
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(QPoint, drag);
    EditorFixture f;
    f.showPage(TPart(page));
    QWidget *widget = f.catalogue->ElementByName(element);
    auto *line = qobject_cast<TImgLine *>(widget);
    auto *slider = qobject_cast<TCenterSlider *>(widget);
    const QPoint pixelsBefore = widget->pos();
    // For a slider the centre in millimetres takes the place of X and Y is not checked.
    const int xBefore = line ? line->X() : slider->CenterMm();
    const double yBefore = line ? line->Y() : 0.0;

    if (key) {
        if (line)
            f.editor.SetActiveLine(line);
        else
            f.editor.SetActiveSlider(slider);
        // The key is handled, so keyUp returns true, yet both the plain and the Ctrl step leave
        // the element where it was.
        QVERIFY(f.keyUp(key));
        QVERIFY(f.keyUp(key, Qt::ControlModifier));
    } else {
        f.pointer.press(widget, line ? onLine(widget) : onSlider(widget));
        f.pointer.moveBy(drag.x(), drag.y());
        f.pointer.release();
    }

    // Pixels, millimetres and the undo stack must all be untouched, and no move may be reported.
    QCOMPARE(widget->pos(), pixelsBefore);
    QCOMPARE(line ? line->X() : slider->CenterMm(), xBefore);
    if (line)
        QCOMPARE(line->Y(), yBefore);
    QVERIFY(!f.undo->IsModified());
    QVERIFY(!f.undo->CanUndo());
    QCOMPARE(f.moved.count(), 0);
}

void TestLayoutEditor::draggingTheFirstSubjectLineMovesItsFollowersAtRelease()
{
    EditorFixture f;
    f.showPage(pBack);
    TImgLine *top = f.line("LeftTopSubjLine");
    TImgLine *bottom = f.line("LeftBottomSubjLine");
    TImgLine *followersY[] = {f.line("RightTopSubjLine"), f.line("LeftTopMarkLine"), f.line("RightTopMarkLine")};
    // The bottom line is given its own Y so that only its X can be seen following the top line.
    bottom->SetY(190);
    const int bottomPx = bottom->x();
    const int followersPx = followersY[0]->y();

    f.pointer.press(top, onLine(top));
    f.pointer.moveBy(19, 38);  // 5 and 10 mm at 3.7795 px per mm
    // The dragged line itself moves in whole millimetres during the drag: 20 + 5 = 25 and 20 + 10
    // = 30.
    QCOMPARE(top->X(), 25);
    QCOMPARE(top->Y(), 30.0);
    // Nothing follows on the preview during the drag.
    QCOMPARE(bottom->x(), bottomPx);
    for (TImgLine *line : followersY)
        QCOMPARE(line->y(), followersPx);

    // Release propagates: the X-linked bottom line takes X 25 and keeps Y 190, and the Y-linked
    // lines take Y 30 and keep X 20.
    f.pointer.release();
    QCOMPARE(bottom->X(), 25);
    QCOMPARE(bottom->x(), top->x());
    QCOMPARE(bottom->Y(), 190.0);
    for (TImgLine *line : followersY) {
        QCOMPARE(line->Y(), 30.0);
        QCOMPARE(line->y(), top->y());
        QCOMPARE(line->X(), 20);
    }

    // Undo puts the followers back as well.
    QVERIFY(f.undo->Undo());
    // The single undo entry restores the top line and its followers together: X back to 20, rows
    // back to the top's row.
    QCOMPARE(bottom->X(), 20);
    for (TImgLine *line : followersY)
        QCOMPARE(line->y(), top->y());
    QCOMPARE(followersY[0]->Y(), 20.0);
}

void TestLayoutEditor::sliderMovesByPixelsAndSnapsAtRelease()
{
    EditorFixture f;
    f.showPage(pTitul);
    TCenterSlider *right = f.slider("csRightCenterTitul");
    TImgLine *fio = f.line("TitulFio1Line");
    TImgLine *school = f.line("SchoolLine");
    TImgLine *date = f.line("TitulDateLine");
    QCOMPARE(right->x(), 608);  // Round(165 x 3.7795) - 16
    QCOMPARE(fio->X(), 135);

    f.pointer.press(right, onSlider(right));
    f.pointer.moveBy(10, 0);
    // While dragged the slider follows the pointer pixel by pixel, 608 + 10 = 618.
    QCOMPARE(right->x(), 618);
    QCOMPARE(right->CenterMm(), 168);  // Round(634 / 3.7795)
    // The lines and the stored centre wait for the release.
    QCOMPARE(fio->X(), 135);
    QCOMPARE(f.catalogue->RightCenterTitul, 165);
    QCOMPARE(f.moved.count(), 0);

    // At release the stored centre becomes 168 and the slider snaps to Round(168 × 3.7795) − 16;
    // centred lines re-centre: 168 − 30 = 138 for TitulFio1Line and 168 − 90 / 2 = 123 for
    // SchoolLine.
    f.pointer.release();
    QCOMPARE(f.catalogue->RightCenterTitul, 168);
    QCOMPARE(right->x(), Round(168 * f.drawing.PxPerMmX) - 16);
    QCOMPARE(fio->X(), 138);
    QCOMPARE(school->X(), 123);
    QCOMPARE(date->X(), 55 - 17);  // on the other slider
    QCOMPARE(f.moved.count(), 1);
    QCOMPARE(f.undo->Top().CtrlType, ctSlider);
    // The undo entry keeps the centre before the drag.
    QCOMPARE(f.undo->Top().OldX, 165);
    QVERIFY(!right->IsDragging());
}

void TestLayoutEditor::qrElementDragsInWholeMillimetres()
{
    EditorFixture f;
    f.showPage(pTitul);
    // An off-grid Y of 111.4 mm shows the snapping at release.
    f.qr->SetY(111.4);
    f.pointer.press(f.qr, f.qr->pos() + QPoint(5, 5));
    // Pressing the QR element selects it and lowers the pad.
    QVERIFY(f.editor.QRActive());
    QVERIFY(f.pad->IsLowered());
    f.pointer.moveBy(1, 0);
    f.pointer.release();
    // The 1 px move rounds away: X stays 5 and Y snaps from 111.4 to 111.0.
    QCOMPARE(f.qr->X(), 5);
    QCOMPARE(f.qr->Y(), 111.0);
    QCOMPARE(f.moved.count(), 1);
    QCOMPARE(f.undo->Top().CtrlType, ctQR);

    f.pointer.press(f.qr, f.qr->pos() + QPoint(5, 5));
    // 38 px is about 10 mm right and −19 px about 5 mm up: X 5 → 15, Y 111 → 106.
    f.pointer.moveBy(38, -19);
    f.pointer.release();
    QCOMPARE(f.qr->X(), 15);
    QCOMPARE(f.qr->Y(), 106.0);
    QCOMPARE(f.undo->Count(), 2);

    // Two undos return the exact loaded Y of 111.4, unsnapped, and the stack is no longer
    // modified.
    f.undo->Undo();
    f.undo->Undo();
    QCOMPARE(f.qr->X(), 5);
    QCOMPARE(f.qr->Y(), 111.4);
    QVERIFY(!f.undo->IsModified());
}

void TestLayoutEditor::keyboardSteps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("dx");
    QTest::addColumn<double>("dy");

    // Vertical steps are 1 mm plain or with Shift, 0.2 mm with Ctrl alone, and 1 mm again when
    // Ctrl is joined by Shift or Alt; the keypad flag changes nothing, and horizontal steps are 1
    // mm even with Ctrl.
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 0 << 1.0;
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << 0 << 0.2;
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << 0 << -0.2;
    QTest::newRow("Ctrl+Shift+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 1.0;
    QTest::newRow("Ctrl+Alt+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::AltModifier) << 0 << -1.0;
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 0 << -1.0;
    QTest::newRow("Ctrl+Down on the keypad") << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::KeypadModifier) << 0
                                             << 0.2;
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << -1 << 0.0;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << 1 << 0.0;
}

void TestLayoutEditor::keyboardSteps()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, dx);
    QFETCH(double, dy);
    EditorFixture f;
    f.showPage(pFront);
    TImgLine *line = f.line("PrilDirectorLine");
    // An off-fallback start position, so the undo entry's old values are distinct.
    line->SetX(100);
    line->SetY(170);
    f.editor.SetActiveLine(line);
    QVERIFY(f.keyUp(key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(line->X(), 100 + dx);
    QCOMPARE(line->Y(), 170 + dy);
    QCOMPARE(f.moved.count(), 1);
    // The undo entry records the position before the step.
    QCOMPARE(f.undo->Top().OldX, 100);
    QCOMPARE(f.undo->Top().OldY, 170.0);

    // The QR element takes the same steps on its page.
    f.showPage(pTitul);
    f.editor.SetQRActive(true);
    const int qrX = f.qr->X();
    const double qrY = f.qr->Y();
    // The QR step adds a second undo entry.
    QVERIFY(f.keyUp(key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(f.qr->X(), qrX + dx);
    QCOMPARE(f.qr->Y(), qrY + dy);
    QCOMPARE(f.undo->Count(), 2);
}

void TestLayoutEditor::heldArrowMovesOnceAtRelease()
{
    EditorFixture f;
    f.showPage(pTitul);
    TImgLine *line = f.line("TitulDublicatLine");
    f.editor.SetActiveLine(line);
    // Auto-repeat delivers a release for every repeat; only the real release counts.
    for (int i = 0; i < 5; ++i)
        QVERIFY(!f.keyUp(Qt::Key_Down, Qt::NoModifier, true));
    QVERIFY(f.keyUp(Qt::Key_Down));
    // Only the non-repeat release moves the line, one step from 20 to 21 mm.
    QCOMPARE(line->Y(), 21.0);
    QCOMPARE(f.undo->Count(), 1);
    // A key the editor does not handle returns false and adds nothing.
    QVERIFY(!f.keyUp(Qt::Key_A));
    QCOMPARE(f.undo->Count(), 1);
}

void TestLayoutEditor::sliderKeysMoveTheCentre()
{
    EditorFixture f;
    f.showPage(pFront);
    TCenterSlider *left = f.slider("csLeftCenterPril");
    f.editor.SetActiveSlider(left);
    // Left and Ctrl+Left each move the centre 1 mm: 72 → 71 → 70, so the top entry's OldX is 71.
    QVERIFY(f.keyUp(Qt::Key_Left));
    QVERIFY(f.keyUp(Qt::Key_Left, Qt::ControlModifier));
    QCOMPARE(left->CenterMm(), 70);
    QCOMPARE(f.catalogue->LeftCenterPril, 70);
    // PrilDateLine re-centres on the new centre: 70 − 35 / 2 = 70 − 17.
    QCOMPARE(f.line("PrilDateLine")->X(), 70 - 17);
    QCOMPARE(f.undo->Count(), 2);
    QCOMPARE(f.undo->Top().OldX, 71);
}

void TestLayoutEditor::threeCtrlUpAndThreeUndos()
{
    EditorFixture f;
    f.showPage(pTitul);
    TImgLine *line = f.line("TitulFio1Line");
    line->SetY(30.0);
    f.editor.SetActiveLine(line);
    QSignalSpy undoAvailable(f.undo.get(), &LayoutUndo::undoAvailableChanged);
    for (int i = 0; i < 3; ++i)
        f.keyUp(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(line->Y(), 29.4);
    QCOMPARE(f.undo->Count(), 3);

    const double expected[] = {29.6, 29.8, 30.0};
    for (int i = 0; i < 3; ++i) {
        // Undo returns the element it moved and restores the recorded value.
        QCOMPARE(f.undo->Undo(), line);
        QCOMPARE(line->Y(), expected[i]);
        // The stack stays modified until the last entry is undone.
        QCOMPARE(f.undo->IsModified(), i < 2);
    }
    QCOMPARE(line->Y(), 30.0);  // exactly the value before the first nudge
    QVERIFY(!f.undo->CanUndo());
    // Availability changes twice: on with the first entry, off after the last undo.
    QCOMPARE(undoAvailable.count(), 2);
    QCOMPARE(undoAvailable.last().first().toBool(), false);
    // A further undo finds nothing and changes nothing.
    QCOMPARE(f.undo->Undo(), nullptr);
    QCOMPARE(line->Y(), 30.0);
}

void TestLayoutEditor::undoingEveryMoveLeavesTheLayoutAsLoaded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start.blm"));
    {
        EditorFixture writer;
        writer.line("YearLine")->SetX(147);
        writer.line("YearLine")->SetY(48.6);
        writer.qr->SetX(6);
        writer.store->SaveLayout(path);
    }
    EditorFixture f;
    f.store->LoadLayout(path, false);
    f.showPage(pTitul);
    QSignalSpy modified(f.undo.get(), &LayoutUndo::modifiedChanged);
    TImgLine *year = f.line("YearLine");

    f.pointer.press(year, onLine(year));  // move A
    // −8 px and 11 px, about −2 mm and 3 mm, move YearLine away from its loaded 147 mm.
    f.pointer.moveBy(-8, 11);
    f.pointer.release();
    f.editor.SetQRActive(true);           // move B
    // Right on the selected QR element moves it 1 mm, 6 → 7.
    f.keyUp(Qt::Key_Right);
    QCOMPARE(f.undo->Count(), 2);
    QVERIFY(year->X() != 147);
    QCOMPARE(f.qr->X(), 7);

    f.undo->Undo();
    // After one of two undos the layout still differs from the loaded one.
    QVERIFY(f.undo->IsModified());
    f.undo->Undo();
    QCOMPARE(year->X(), 147);
    QCOMPARE(year->Y(), 48.6);
    QCOMPARE(f.qr->X(), 6);
    QVERIFY(!f.undo->IsModified());
    QVERIFY(!f.undo->CanUndo());
    // The last modifiedChanged reports the layout unmodified again.
    QCOMPARE(modified.last().first().toBool(), false);
}

void TestLayoutEditor::saveEmptiesTheUndoStack()
{
    QTemporaryDir dir;
    EditorFixture f;
    f.showPage(pBack);
    f.editor.SetActiveLine(f.line("LeftTopSubjLine"));
    f.keyUp(Qt::Key_Down);
    QVERIFY(f.undo->CanUndo());
    // Saving under a new name empties the undo stack and clears the modified state, keeping the
    // moved line at 21 mm.
    f.store->SaveLayoutAs(dir.filePath(QStringLiteral("saved.blm")));
    QVERIFY(!f.undo->CanUndo());
    QVERIFY(!f.undo->IsModified());
    QCOMPARE(f.line("LeftTopSubjLine")->Y(), 21.0);
}

void TestLayoutEditor::sliderUndoAfterZoomReturnsTheOldCentre()
{
    EditorFixture f;
    f.showPage(pFront);
    TCenterSlider *right = f.slider("csRightCenterPril");
    f.pointer.press(right, onSlider(right));
    // Round(217 × 3.7795) = 820 px; 23 px more is 843 px, 223.05 mm, rounding to 223.
    f.pointer.moveBy(23, 0);
    f.pointer.release();
    QCOMPARE(f.catalogue->RightCenterPril, 223);

    // Zooming changes the pixels per millimetre but keeps the centre at 223 mm.
    f.zoomTo(1.5f, pFront);
    QCOMPARE(right->CenterMm(), 223);
    // Undo restores the centre 217, places the slider with the new scale and re-centres the lines:
    // PrilFio1Line at 217 − 30 = 187.
    f.undo->Undo();
    QCOMPARE(f.catalogue->RightCenterPril, 217);
    QCOMPARE(right->CenterMm(), 217);
    QCOMPARE(right->x(), Round(217 * f.drawing.PxPerMmX) - 16);
    QCOMPARE(f.line("PrilFio1Line")->X(), 187);
    // Showing the page again keeps it there.
    f.catalogue->ShowSliders(pFront);
    QCOMPARE(right->CenterMm(), 217);
}

void TestLayoutEditor::undoFollowsLinksOnTheElementsOwnPage()
{
    EditorFixture f;
    f.showPage(pBack);
    f.editor.SetActiveLine(f.line("LeftTopSubjLine"));
    // Right and Down on LeftTopSubjLine propagate to its X-linked and Y-linked followers.
    f.keyUp(Qt::Key_Right);
    f.keyUp(Qt::Key_Down);
    QCOMPARE(f.line("LeftBottomSubjLine")->X(), 21);
    QCOMPARE(f.line("RightTopMarkLine")->Y(), 21.0);

    f.editor.SetActiveLine(nullptr);
    // The undos run while the titul page is shown; they must still reach the back page's
    // followers.
    f.showPage(pTitul);  // the undo comes while another page is shown
    f.undo->Undo();
    f.undo->Undo();
    QCOMPARE(f.line("LeftTopSubjLine")->X(), 20);
    QCOMPARE(f.line("LeftBottomSubjLine")->X(), 20);
    QCOMPARE(f.line("RightTopMarkLine")->Y(), 20.0);
    QCOMPARE(f.line("LeftTopMarkLine")->Y(), 20.0);
}

void TestLayoutEditor::oneElementIsActiveAtATime()
{
    EditorFixture f;
    f.showPage(pTitul);
    TImgLine *line = f.line("YearLine");
    TCenterSlider *slider = f.slider("csLeftCenterTitul");

    // Selecting the QR element deselects the line, restores its plain picture and lowers the pad.
    f.editor.SetActiveLine(line);
    f.editor.SetQRActive(true);
    QCOMPARE(f.editor.ActiveLine(), nullptr);
    QCOMPARE(line->Picture(), ElementPictures::Line());
    QVERIFY(f.pad->IsLowered());

    // Selecting a slider deselects the QR element, raises the pad and shows the slider's focus
    // rectangle.
    f.editor.SetActiveSlider(slider);
    QVERIFY(!f.editor.QRActive());
    QVERIFY(!f.pad->IsLowered());
    QVERIFY(slider->FocusRectShown());

    // Selecting a line drops the slider's selection and focus rectangle again.
    f.editor.SetActiveLine(line);
    QCOMPARE(f.editor.ActiveSlider(), nullptr);
    QVERIFY(!slider->FocusRectShown());
    QVERIFY(line->Picture() != ElementPictures::Line());

    // ClearSelection leaves no element selected and the line shows its plain picture.
    f.editor.ClearSelection();
    QCOMPARE(f.editor.ActiveLine(), nullptr);
    QCOMPARE(line->Picture(), ElementPictures::Line());
}

void TestLayoutEditor::statusText_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");
    // The centred line reports only its top, as its left end comes from the slider; numbers use
    // the comma of the Russian locale; the QR row expects two spaces before 9,5; a slider reports
    // its heading and centre; no selection gives empty text.
    QTest::newRow("centred line") << "TitulFio1Line" << "Активная линия - сверху: 37,4 мм";
    QTest::newRow("plain line") << "YearLine" << "Активная линия - слева: 147 мм; сверху: 48,0 мм";
    QTest::newRow("linked line") << "RightTopSubjLine" << "Активная линия - слева: 160 мм; сверху: 20,0 мм";
    QTest::newRow("QR element") << "ImgQR" << "QR-код - слева: 5 мм; сверху:  9,5 мм";
    QTest::newRow("slider") << "csRightCenterTitul" << "Центр правой страницы титула аттестата - слева 165 мм";
    QTest::newRow("nothing") << "" << "";
}

void TestLayoutEditor::statusText()
{
    QFETCH(QString, element);
    QFETCH(QString, expected);
    // The locale is set for this test only, so the status text is formatted with Russian rules.
    LocaleScope scope(QLocale(QLocale::Russian, QLocale::Russia));
    EditorFixture f;
    f.showPage(pTitul);
    f.line("TitulFio1Line")->SetY(37.4);
    f.line("YearLine")->SetX(147);
    f.line("YearLine")->SetY(48);
    f.line("RightTopSubjLine")->SetX(160);
    f.qr->SetY(9.5);
    // Dispatch by kind: the QR name, then slider names, then any other non-empty name as a line.
    if (element == QLatin1String("ImgQR"))
        f.editor.SetQRActive(true);
    else if (auto *slider = f.slider(qPrintable(element)))
        f.editor.SetActiveSlider(slider);
    else if (!element.isEmpty())
        f.editor.SetActiveLine(f.line(qPrintable(element)));
    QCOMPARE(f.editor.StatusText(), expected);
}

void TestLayoutEditor::draggingTheSheetPansAndClickClearsSelection()
{
    // A plain LayoutFixture, so this test builds its own editor over a scroll area.
    LayoutFixture f;
    QScrollArea scrollBox;
    scrollBox.resize(400, 300);
    auto *content = new QWidget;
    content->resize(2000, 1500);
    auto *image = new ImageLayer(content);
    image->setGeometry(content->rect());
    scrollBox.setWidget(content);
    scrollBox.show();
    // Scrolled in from both edges so panning can move either way.
    scrollBox.horizontalScrollBar()->setValue(500);
    scrollBox.verticalScrollBar()->setValue(400);

    // The scrolled content widget is the editor's panel here, and the scroll area is the view it
    // pans.
    LayoutEditor editor(f.catalogue.get(), f.qr, &f.drawing, f.undo.get(), content, &scrollBox);
    // Connects the preview image, so presses on the sheet outside any element reach the editor.
    editor.ConnectPreviewImage(image);
    editor.SetActiveLine(f.line("YearLine"));

    // The pointer stays where the user holds it on the screen while the sheet moves under it.
    Pointer pointer(scrollBox.viewport());
    // A press on the image itself starts panning and shows the size-all cursor.
    pointer.press(image, QPoint(200, 200));
    QVERIFY(editor.IsPanning());
    QCOMPARE(image->cursor().shape(), Qt::SizeAllCursor);
    pointer.moveBy(-30, -20);  // the sheet follows the pointer up and to the left
    // The scroll values move against the pointer: −30 and −20 px give 500 + 30 = 530 and 400 + 20
    // = 420.
    QCOMPARE(scrollBox.horizontalScrollBar()->value(), 530);
    QCOMPARE(scrollBox.verticalScrollBar()->value(), 420);
    pointer.moveBy(10, 0);
    // Moving back 10 px scrolls back by the same amount, 530 − 10 = 520.
    QCOMPARE(scrollBox.horizontalScrollBar()->value(), 520);
    // Release ends panning, restores the arrow cursor and, being a click on the sheet, clears the
    // selection without touching the undo stack.
    pointer.release();
    QVERIFY(!editor.IsPanning());
    QCOMPARE(image->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(editor.ActiveLine(), nullptr);
    QVERIFY(!f.undo->IsModified());
}

// The moc output is included because the test class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestLayoutEditor)
#include "tst_layouteditor.moc"

/*
 * Builds the fixed-size panel of shared data and moves values between its controls and the
 * committed SharedData and RegionChoice. The constructor lays out one vertical column, and
 * addMemo() appends to that column through layout(), so it can run only after the column is
 * installed. Changing the date rewrites the year field, so revert() sets the year after the date,
 * and setIssueDate() forces the rewrite even for an unchanged date. Key presses in the year field
 * pass through eventFilter(), which drops typed non-digits. commit() reads the controls and builds
 * the date texts from the month names given at construction.
 */
#include "app/SharedDataPanel.h"

#include "app/RadioGroup.h"
#include "app/UiText.h"
#include "data/MonthNames.h"
#include "data/RegionList.h"
#include "util/TextFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace blankomat {

namespace {
QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(UiText::caption(text), parent);
    label->setWordWrap(true);  // the panel is narrow; long captions take a second line
    return label;
}

// Keys that type a character into the year field: only digits and Backspace pass.
// Shortcuts (Ctrl+V and the like) are not characters and are left alone.
bool isRejectedYearKey(const QKeyEvent *key)
{
    // A key held with Ctrl, Alt or Meta is a shortcut, so it passes before its text is looked at.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    // Keys that produce no text, such as the arrows or Delete, move or erase rather than type, so
    // they pass.
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    // A Backspace passes whether it arrives as its control character or only as its key code.
    if (c == QChar(8) || key->key() == Qt::Key_Backspace)
        return false;
    // Only the first character is tested: "5" passes and "a" is swallowed.
    return !(c >= u'0' && c <= u'9');
}
} // namespace

// monthNames is kept as a pointer and dereferenced in commit(), so it must stay valid as long as
// the panel does.
SharedDataPanel::SharedDataPanel(const QStringList *monthNames, QWidget *parent)
    : QFrame(parent)
    , m_monthNames(monthNames)
{
    setObjectName(QStringLiteral("SharedDataPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setFixedSize(345, 597);

    // Giving the layout this panel as parent installs it as layout(), which addMemo() relies on.
    auto *column = new QVBoxLayout(this);
    column->setSpacing(3);

    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    // The field shows dates in the user's short locale format, the same locale the settings store
    // uses for dates.
    dtpDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    dtpDate->setToolTip(QStringLiteral("Дата выдачи документа"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Дата выдачи документа"), this));
    dateRow->addWidget(dtpDate);
    column->addLayout(dateRow);
    // Each date change overwrites the year field, including any year the user typed.
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] { dtpDate_Change(); });

    edGod = new QLineEdit(this);
    edGod->setObjectName(QStringLiteral("edGod"));
    edGod->setMaximumWidth(60);
    // The panel filters this field's key presses itself, see eventFilter().
    edGod->installEventFilter(this);
    auto *yearRow = new QHBoxLayout;
    auto *yearLabel = new QLabel(QStringLiteral("Год выпуска (если отличается от года выдачи)"), this);
    yearLabel->setWordWrap(true);
    yearRow->addWidget(yearLabel, 1);
    yearRow->addWidget(edGod);
    column->addLayout(yearRow);

    mmSchool = addMemo(QStringLiteral("mmSchool"),
        QStringLiteral("Наименование организации, \r\nосуществляющей образовательную деятельность"),
        QStringLiteral("Полное официальное наименование организации,<br>\r\nосуществляющей образовательную деятельность<br>\r\n"
                       "<b>в винительном падеже</b> (окончил <b>Кого? Что?</b>),<br>\r\nвыдавшей аттестат, в соответствии с ее уставом\r\n"
                       "<p><p><b>Название можно разделять по строкам, как Вам удобно -</b>\r\n<br>именно так оно и будет отображаться в аттестате"));
    mmTown = addMemo(QStringLiteral("mmTown"),
        QStringLiteral("Место нахождения организации, \r\nосуществляющей образовательную деятельность"),
        QStringLiteral("Заполняется в случае,<br>\r\n<b>если</b> полное наименование образовательной организации<br>\r\n"
                       "<b>НЕ содержит</b> информацию о её местонахождении"));

    column->addWidget(captionLabel(QStringLiteral("Регион выдачи аттестата (для формирования QR-кода)"), this));
    cbRegions = new QComboBox(this);
    cbRegions->setObjectName(QStringLiteral("cbRegions"));
    cbRegions->setEditable(false);
    column->addWidget(cbRegions);

    rgRegionView = new RadioGroup(QStringLiteral("Включать в QR-код региона в виде"),
                                  {QStringLiteral("кода региона"), QStringLiteral("названия региона")}, 2, this);
    rgRegionView->setObjectName(QStringLiteral("rgRegionView"));
    // A new panel starts with the region shown as its code.
    rgRegionView->setItemIndex(rvRegionCode);
    column->addWidget(rgRegionView);

    edDirector = new QLineEdit(this);
    edDirector->setObjectName(QStringLiteral("edDirector"));
    edDirector->setToolTip(UiText::hint(QStringLiteral("<b>Фамилия и инициалы</b> руководителя организации,<br>\r\n"
                                          "осуществляющей образовательную деятельность (в именительном падеже)")));
    cbAddIOSlash = new QCheckBox(QStringLiteral("Печатать \" / \" \nперед должностью\nруководителя"), this);
    cbAddIOSlash->setObjectName(QStringLiteral("cbAddIOSlash"));
    auto *directorColumn = new QVBoxLayout;
    directorColumn->addWidget(captionLabel(QStringLiteral("Фамилия и инициалы руководителя"), this));
    directorColumn->addWidget(edDirector);
    auto *directorRow = new QHBoxLayout;
    directorRow->addLayout(directorColumn, 1);
    directorRow->addWidget(cbAddIOSlash);
    column->addLayout(directorRow);

    mmIOStatus = addMemo(QStringLiteral("mmIOStatus"), QStringLiteral("Статус и.о. руководителя"),
        QStringLiteral("<b>Например:</b><br>\r\n\"ВрИО руководителя организации, <br>\r\nосуществляющей образовательную деятельность\""));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &SharedDataPanel::okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &SharedDataPanel::cancelClicked);

    // The panel starts hidden.
    hide();
}

QPlainTextEdit *SharedDataPanel::addMemo(const QString &objectName, const QString &caption, const QString &hint)
{
    // layout() is the column from the constructor; before that column exists it would be null.
    layout()->addWidget(captionLabel(caption, this));
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(objectName);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setToolTip(UiText::hint(hint));
    // Tab moves on to the next control instead of inserting a tab into the text.
    memo->setTabChangesFocus(true);
    layout()->addWidget(memo);
    return memo;
}

void SharedDataPanel::LoadRegions()
{
    cbRegions->clear();
    // Each item carries the region's integer code as its data, which findData() and currentData()
    // use later.
    for (const Region &region : RegionList::builtIn())
        cbRegions->addItem(region.displayText(), region.code);
    // With no selection, commit() leaves the region's code, name and view as they were.
    cbRegions->setCurrentIndex(-1);
}

void SharedDataPanel::commit(SharedData &shared, RegionChoice &region) const
{
    shared.God = edGod->text();
    shared.SchoolName = mmSchool->toPlainText();
    shared.sIOStatus = mmIOStatus->toPlainText();
    shared.sTown = mmTown->toPlainText();
    shared.IssueDate = issueDate();
    // The text is rebuilt from the committed date, so it always matches IssueDate.
    shared.IssueDateText = IssueDateText(shared.IssueDate, *m_monthNames);
    shared.Director = edDirector->text();
    shared.AddIOSlash = cbAddIOSlash->isChecked();
    if (cbRegions->currentIndex() >= 0) {
        region.RegionName = RegionList::nameFromDisplayText(cbRegions->currentText());
        // The code is kept as text; selectRegionByCode() reads back only its whole-number value,
        // so any padding does not get in the way of finding the region again.
        region.RegionCode = TextFormat::format(QStringLiteral("%.3D"), {cbRegions->currentData().toInt()});
        region.RegionView = rgRegionView->itemIndex();
    }
    // This runs even with no region selected, so the QR date follows every committed issue date.
    region.FsDate = FsDateText(shared.IssueDate);
}

void SharedDataPanel::revert(const SharedData &shared, const RegionChoice &region)
{
    // An invalid stored date leaves the field on the date it already shows.
    if (shared.IssueDate.isValid())
        setIssueDate(shared.IssueDate);
    edGod->setText(shared.God);  // after the date, whose change proposes its own year
    mmSchool->setPlainText(shared.SchoolName);
    mmTown->setPlainText(shared.sTown);
    mmIOStatus->setPlainText(shared.sIOStatus);
    edDirector->setText(shared.Director);
    cbAddIOSlash->setChecked(shared.AddIOSlash);
    // An unknown code also ends with nothing selected, because selectRegionByCode() clears the
    // selection when it finds no match.
    if (region.RegionCode.isEmpty())
        cbRegions->setCurrentIndex(-1);
    else
        selectRegionByCode(region.RegionCode);
    rgRegionView->setItemIndex(region.RegionView);
}

QString SharedDataPanel::selectRegionByCode(const QString &codeText)
{
    bool ok = false;
    // Blanks are trimmed first, so " 77 " finds the entry whose data is 77; text that is not a
    // number selects nothing.
    const int code = codeText.trimmed().toInt(&ok);
    // findData() gives -1 for a code not in the list, and index -1 clears the selection.
    cbRegions->setCurrentIndex(ok ? cbRegions->findData(code) : -1);
    if (cbRegions->currentIndex() < 0)
        return QString();
    return RegionList::nameFromDisplayText(cbRegions->currentText());
}

QDate SharedDataPanel::issueDate() const
{
    return dtpDate->date();
}

void SharedDataPanel::setIssueDate(const QDate &date)
{
    if (dtpDate->date() == date)
        dtpDate_Change();  // loading the same date still brings the year along
    else
        dtpDate->setDate(date);
}

QStringList SharedDataPanel::memoLines(const QString &text)
{
    // The edit's plain text separates its lines with "\n".
    QStringList lines = text.split(u'\n');
    // A final line break opens no printed line, as in any multi-line edit's line count.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void SharedDataPanel::dtpDate_Change()
{
    const QDate date = dtpDate->date();
    // The year is always written with four digits.
    edGod->setText(date.toString(QStringLiteral("yyyy")));
}

bool SharedDataPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the year field are checked; returning true swallows the key, so it never
    // reaches the field.
    if (watched == edGod && event->type() == QEvent::KeyPress
        && isRejectedYearKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QFrame::eventFilter(watched, event);
}

} // namespace blankomat

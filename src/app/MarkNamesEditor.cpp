/*
 * Fills a panel frame with the mark-names form: a bold caption, six labelled line edits (5 down to
 * 1, then the credited alias) and OK and Отмена buttons, all in one grid. The editor is a child of
 * that frame and lives as long as it does. showWords fills the edits from "digit=word" entries,
 * and markNames and creditedAlias read the typed values back. Both buttons only emit signals, so
 * listeners decide what to apply or discard.
 */
#include "app/MarkNamesEditor.h"

#include "data/MarkWords.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace blankomat {

MarkNamesEditor::MarkNamesEditor(QFrame *panel)
    : QObject(panel)
{
    // The grid becomes the panel's layout. addRow fetches it through panel->layout() and casts it
    // to QGridLayout, so addRow must not run before this line.
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    auto *caption = new QLabel(QStringLiteral("Расшифровывать отметки, как"), panel);
    caption->setObjectName(QStringLiteral("lblMarkNamesCaption"));
    caption->setWordWrap(true);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    grid->addWidget(caption, 0, 0, 1, 2);

    // Rows 1 to 6 hold 5, 4, 3, 2, 1 and then the credited alias. Row 7 stretches, which pushes
    // the buttons in row 8 to the bottom of the frame.
    edMarkNames5 = addRow(panel, 1, QStringLiteral("5"), "edMarkNames5");
    edMarkNames4 = addRow(panel, 2, QStringLiteral("4"), "edMarkNames4");
    edMarkNames3 = addRow(panel, 3, QStringLiteral("3"), "edMarkNames3");
    edMarkNames2 = addRow(panel, 4, QStringLiteral("2"), "edMarkNames2");
    edMarkNames1 = addRow(panel, 5, QStringLiteral("1"), "edMarkNames1");
    edMarkNamesCredited = addRow(panel, 6, QStringLiteral("зач"), "edMarkNamesCredited");

    btnMarkNamesOK = new QPushButton(QStringLiteral("OK"), panel);
    btnMarkNamesOK->setObjectName(QStringLiteral("btnMarkNamesOK"));
    btnMarkNamesOK->setDefault(true);
    btnCancelMarkNames = new QPushButton(QStringLiteral("Отмена"), panel);
    btnCancelMarkNames->setObjectName(QStringLiteral("btnCancelMarkNames"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnMarkNamesOK);
    buttons->addWidget(btnCancelMarkNames);
    grid->setRowStretch(7, 1);
    grid->addLayout(buttons, 8, 0, 1, 2);

    connect(btnMarkNamesOK, &QPushButton::clicked, this, &MarkNamesEditor::okClicked);
    connect(btnCancelMarkNames, &QPushButton::clicked, this, &MarkNamesEditor::cancelClicked);
    // Return in any edit clicks OK, so it emits okClicked exactly as the button does.
    for (QLineEdit *edit : {edMarkNames5, edMarkNames4, edMarkNames3, edMarkNames2, edMarkNames1, edMarkNamesCredited})
        connect(edit, &QLineEdit::returnPressed, btnMarkNamesOK, &QPushButton::click);
}

QLineEdit *MarkNamesEditor::addRow(QFrame *panel, int row, const QString &label, const char *name)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(name));
    auto *text = new QLabel(label, panel);
    text->setBuddy(edit);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *grid = static_cast<QGridLayout *>(panel->layout());
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void MarkNamesEditor::showWords(const QStringList &markNames, const QString &creditedAlias)
{
    // A temporary MarkWords with only MarkNames set serves as the lookup for each digit's word.
    MarkWords words;
    words.MarkNames = markNames;
    edMarkNames1->setText(words.wordFor(QStringLiteral("1")));
    edMarkNames2->setText(words.wordFor(QStringLiteral("2")));
    edMarkNames3->setText(words.wordFor(QStringLiteral("3")));
    edMarkNames4->setText(words.wordFor(QStringLiteral("4")));
    edMarkNames5->setText(words.wordFor(QStringLiteral("5")));
    edMarkNamesCredited->setText(creditedAlias);
}

QStringList MarkNamesEditor::markNames() const
{
    // The words are passed in the order 1 to 5, the reverse of the order the rows are shown in.
    return MarkWords::markNamesFromWords(edMarkNames1->text(), edMarkNames2->text(), edMarkNames3->text(),
                                         edMarkNames4->text(), edMarkNames5->text());
}

QString MarkNamesEditor::creditedAlias() const
{
    return edMarkNamesCredited->text();
}

} // namespace blankomat

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace blankomat {

class CompositionFrame;
struct PageContent;

// The appendix front ("Лицевая"): on its right half the graduate's name, birth date and
// certificate number; on its left half the additional information (individual projects and
// additional subjects, the empty rest struck out with a Z), the issue date and the head.
//
// The composer never shows a message: what the user must be told about the composition is
// collected in warnings(), for the window to show once after the page has been drawn (never
// from inside a paint event). Positions are sheet millimetres; one instance per composition;
// the frame and the content must outlive it.
class FrontComposer
{
public:
    FrontComposer(CompositionFrame &frame, const PageContent &content);

    void DrawFrontPage();

    // Both continue the running y of the additional-information list at its pitch.
    void DrawIndProjects();
    void DrawDopSubjects();

    // Message texts for the window, in the order they arose; empty when all is well.
    const QStringList &warnings() const { return m_warnings; }

    double runningY() const { return m_y; }
    void setRunningY(double y) { m_y = y; }
    void setPitch(double pitch) { m_pitch = pitch; }

    // "05 июня 2007 года"; an invalid date stands for the zero date value (30.12.1899).
    static QString BirthdayText(const QDate &birthday);
    // The text of the warning about a graduate without a valid birth date.
    static QString birthdayWarningText();
    // The label of an individual project: the words, and the topic in «» when there is one.
    static QString projectLabel(const QString &topic);

private:
    void drawCommonItems();
    void drawNameAndBirthday();
    void drawMoreInfo();
    void drawListItem(QString name, const QString &mark);

    CompositionFrame &m_frame;
    const PageContent &m_content;
    QStringList m_warnings;
    double m_y = 0;
    double m_pitch = 0;
};

} // namespace blankomat

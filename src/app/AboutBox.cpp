/*
 * Builds the about dialog entirely in its constructor: the icon, the product name in bold at twice
 * the default point size, the version, a purpose line, two link labels and an OK button, stacked
 * in one centred column. The link labels never open links themselves; each activation goes through
 * OpenURL with the dialog as parent. lblVersion, lblSite and lblMail stay reachable as public
 * members after construction.
 */
#include "app/AboutBox.h"

#include "app/AppIcon.h"
#include "app/OpenUrl.h"
#include "update/SiteAddress.h"
#include "util/AppInfo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace blankomat {

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("lblIcon"));
    icon->setPixmap(AppIcon::icon().pixmap(64, 64));
    auto *name = new QLabel(AppInfo::ProductName, this);
    name->setObjectName(QStringLiteral("lblProductName"));
    QFont large = name->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() * 2);
    name->setFont(large);

    lblVersion = new QLabel(QStringLiteral("Версия %1").arg(AppInfo::ProgramVersion), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto *purpose = new QLabel(QStringLiteral("Быстрое заполнение российских \nаттестатов и приложений к ним"), this);
    purpose->setObjectName(QStringLiteral("lblPurpose"));
    purpose->setAlignment(Qt::AlignCenter);

    const QUrl site = SiteAddress::base();
    lblSite = linkLabel("lblSite", site, site.host());
    lblMail = linkLabel("lblMail", SiteAddress::supportMail(), SiteAddress::supportEmail());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The text is set explicitly, so the button reads "OK" whatever text the platform's standard
    // button would carry.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 12);
    column->setSpacing(8);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(name, 0, Qt::AlignHCenter);
    column->addWidget(lblVersion, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(purpose, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(lblSite, 0, Qt::AlignHCenter);
    column->addWidget(lblMail, 0, Qt::AlignHCenter);
    column->addWidget(buttons, 0, Qt::AlignHCenter);
    // layout() is the column set on this dialog. SetFixedSize fixes the dialog at the layout's
    // size hint, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The desktop opens the link; a refusal is reported like the help command's.
QLabel *TAboutBox::linkLabel(const char *name, const QUrl &url, const QString &text)
{
    // The label parses rich text, so the encoded URL and the visible text are both HTML-escaped.
    // Otherwise a "<" or "&" in either would break the markup.
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped()),
                             this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    // With automatic opening off, a click emits linkActivated instead. The lambda opens its own
    // captured copy of url and ignores the href string it is passed.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(label, &QLabel::linkActivated, this, [this, url] { OpenURL(this, url); });
    return label;
}

} // namespace blankomat

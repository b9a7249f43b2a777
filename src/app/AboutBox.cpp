#include "app/AboutBox.h"

#include "app/AppIcon.h"
#include "util/AppInfo.h"

#include <QDialogButtonBox>
#include <QLabel>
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
    auto *name = new QLabel(QStringLiteral("<h2>%1</h2>").arg(AppInfo::ProductName), this);
    auto *version = new QLabel(QStringLiteral("Версия %1").arg(AppInfo::Version), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *purpose = new QLabel(QStringLiteral("Заполнение аттестатов о среднем общем образовании\nи приложений к ним"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *column = new QVBoxLayout(this);
    column->addWidget(icon);
    column->addWidget(name);
    column->addWidget(version);
    column->addWidget(purpose);
    column->addWidget(buttons);
}

} // namespace blankomat

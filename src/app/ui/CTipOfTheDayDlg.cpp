#include "app/ui/CTipOfTheDayDlg.h"

#include "app/AppSettings.h"
#include "app/TipsFile.h"
#include "app/ui/CLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
}

CTipOfTheDayDlg::CTipOfTheDayDlg(const QString &tipsPath, AppSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    auto *grid = new QGridLayout(this);

    auto *picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/icons/tip-of-the-day.svg")).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(picture, 0, 0, 2, 1);

    auto *frame = new CLabel(QStringLiteral(" "), this);
    frame->setBackgroundColor(kWhite);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setMinimumSize(420, 170); // a label's size hint knows nothing of the tip inside it
    auto *frameLayout = new QVBoxLayout(frame);
    m_tipText = new CLabel(TipsFile::kNotFoundText, frame);
    m_tipText->setBackgroundColor(kWhite);
    m_tipText->setWordWrap(true);
    m_tipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    frameLayout->addWidget(m_tipText, 1);
    grid->addWidget(frame, 0, 1, 2, 3);

    m_show = new QCheckBox(QStringLiteral("Show Tip at Startup"), this);
    m_show->setChecked(true);
    grid->addWidget(m_show, 2, 0, 1, 2);
    m_next = new QPushButton(QStringLiteral("&Next Tip"), this);
    m_previous = new QPushButton(QStringLiteral("&Previous Tip"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    grid->addWidget(m_previous, 3, 1);
    grid->addWidget(m_next, 3, 2);
    grid->addWidget(ok, 3, 3);

    connect(m_next, &QPushButton::clicked, this, [this] { showTip(m_index + 1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showTip(m_index - 1); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_tips = TipsFile::load(tipsPath);
    if (!m_tips.isEmpty())
        showTip(int(QRandomGenerator::global()->bounded(quint32(m_tips.size()))));
}

void CTipOfTheDayDlg::showTip(int index)
{
    if (m_tips.isEmpty())
        return;
    const int count = int(m_tips.size());
    m_index = ((index % count) + count) % count;
    // The file keeps each tip on lines of its own; the breaks around a tip are not shown.
    m_tipText->setText(m_tips[m_index].trimmed());
}

QString CTipOfTheDayDlg::shownText() const { return m_tipText->text(); }

void CTipOfTheDayDlg::done(int result)
{
    m_settings.setShowTip(m_show->isChecked() ? 1 : 0);
    QDialog::done(result);
}

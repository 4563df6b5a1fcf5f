#include "ui/kit/ProjectComboBox.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>

#include "model/ProjectList.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TextInk.h"

namespace kairon {
namespace {

// A closed chooser over root, Website, Garden (switched off) and the folder
// Archive; what its field shows is read from a grab of the whole box, as
// the screen would show it.
class ProjectComboBoxTest : public testing::Test {
protected:
    ProjectComboBoxTest() {
        garden->Enabled = false;
        box.resize(213, box.sizeHint().height());
        QPalette palette = box.palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        box.setPalette(palette);
        ShowProjectList(box, FillProjectList(tree.project));
    }

    // The closed box showing Element, cut to its field (the arrow left out).
    QImage Field(const TPrjElement* element) {
        box.setCurrentIndex(box.findData(element->GUID, kElementGuidRole));
        QStyleOptionComboBox option;
        option.initFrom(&box);
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, &box);
        const QImage shot = box.grab().toImage();
        shots.push_back(shot);
        return shot.copy(field).convertToFormat(QImage::Format_RGB32);
    }
    // Pixels of clear colour (not black, grey or white): an icon's.
    static int Coloured(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - c.green()) + std::abs(c.green() - c.blue()) > 60) ++count;
            }
        return count;
    }

    static constexpr int kTextFrom = 30;  // right of the icons at depth 1
    QApplication& app = TestApplication();
    TestTree tree;
    TPrjElement* website = tree.Add(kProjectElementID, tree.root, "Website");
    TPrjElement* garden = tree.Add(kProjectElementID, tree.root, "Garden");
    TPrjElement* archive = tree.Add(kFolderElementID, tree.root, "Archive");
    TProjectComboBox box{{[this] { return &tree.project; }, [] { return true; }}};
    std::vector<QImage> shots;
};

TEST_F(ProjectComboBoxTest, TheClosedFieldShowsTheIconGreyAndBoldAsTheList) {
    for (const TPrjElement* element : {website, garden, archive})
        EXPECT_GT(Coloured(Field(element)), 20) << element->GetShowAs().toStdString();

    const QImage plain = Field(website);
    EXPECT_LT(DarkestGray(plain, kTextFrom), 0x60);
    EXPECT_LT(DarkestGray(Field(archive), kTextFrom), 0x60);
    EXPECT_GE(DarkestGray(Field(garden), kTextFrom), 0x78) << "a switched-off project is grey";

    tree.project.SetCurrentProject(website);
    ASSERT_EQ(tree.project.CurrentProject(), website);
    EXPECT_GT(InkRightOf(Field(website), kTextFrom), InkRightOf(plain, kTextFrom) * 11 / 10)
        << "the current project is bold";

    // What was looked at, one box under the other, for a person to see.
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    QImage strip(box.width(), box.height() * int(shots.size()), QImage::Format_RGB32);
    QPainter painter(&strip);
    for (size_t i = 0; i < shots.size(); ++i) painter.drawImage(0, box.height() * int(i), shots[i]);
    painter.end();
    EXPECT_TRUE(strip.save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/project-choosers-closed.png")));
}

}  // namespace
}  // namespace kairon

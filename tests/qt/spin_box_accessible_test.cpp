// Spin boxes, buttons and panels as a screen reader asks them: a spin box's
// text answers as the fields' does, and a control that is not shown is out of
// the tree and does nothing.
#include "tests/qt/form1_fixture.h"

#include <QAccessible>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace tolvaru::testing {
namespace {

using A = QAccessible;

// A window holding a shown spin box and a panel (hidden until `showPanel`)
// with a spin box and a button, made after the program installed its
// interfaces (Form1Test's form does).
class SpinBoxAccessibleTest : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    shownBox = new QSpinBox(window.get());
    shownBox->setRange(0, 99'999);
    shownBox->setValue(12);
    layout->addWidget(shownBox);
    panel = new QWidget(window.get());
    auto* inner = new QVBoxLayout(panel);
    panelBox = new QSpinBox(panel);
    panelBox->setRange(0, 99'999);
    panelBox->setValue(5);
    inner->addWidget(panelBox);
    button = new QPushButton(QStringLiteral("&Alanlara aktar"), panel);
    inner->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [this] { ++presses; });
    layout->addWidget(panel);
    panel->hide();
    window->show();
  }
  void TearDown() override {
    window.reset();
    Form1Test::TearDown();
  }
  static QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  static QString textOf(QSpinBox* box) { return of(box)->textInterface()->text(0, -1); }
  // The widgets the window's interface lists as its children.
  std::vector<QObject*> childrenInTree() const {
    std::vector<QObject*> objects;
    QAccessibleInterface* face = of(window.get());
    for (int i = 0; i < face->childCount(); ++i) objects.push_back(face->child(i)->object());
    return objects;
  }
  bool pressed() {
    const int before = presses;
    of(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300);  // a press is an animated click
    return presses > before;
  }

  std::unique_ptr<QWidget> window;
  QSpinBox* shownBox = nullptr;
  QWidget* panel = nullptr;
  QSpinBox* panelBox = nullptr;
  QPushButton* button = nullptr;
  int presses = 0;
};

TEST_F(SpinBoxAccessibleTest, ASpinBoxsTextAnswersAsTheFieldsDo) {
  QAccessibleInterface* face = of(shownBox);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), A::SpinBox);
  ASSERT_NE(face->textInterface(), nullptr);
  ASSERT_NE(face->editableTextInterface(), nullptr);
  ASSERT_NE(face->valueInterface(), nullptr);
  // The word at the end is the number just typed (Qt's own query never returns).
  int start = -1;
  int end = -1;
  EXPECT_EQ(face->textInterface()->textAtOffset(2, A::WordBoundary, &start, &end), "12");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  // Past the text an insertion appends, unpadded; at a negative offset it is refused.
  struct Insertion {
    int offset;
    const char* text;
    const char* after;
  };
  for (const Insertion& i : {Insertion{1000, "3", "123"}, Insertion{INT_MAX, "4", "1234"},
                             Insertion{-5, "9", "1234"}, Insertion{-1, "5", "12345"}}) {
    face->editableTextInterface()->insertText(i.offset, QString::fromLatin1(i.text));
    EXPECT_EQ(textOf(shownBox).toStdString(), i.after) << "at " << i.offset;
  }
  EXPECT_EQ(shownBox->value(), 12'345);
  EXPECT_EQ(face->valueInterface()->currentValue().toInt(), 12'345);
  EXPECT_EQ(face->valueInterface()->maximumValue().toInt(), 99'999);
  face->valueInterface()->setCurrentValue(7);
  EXPECT_EQ(textOf(shownBox), "7");
  EXPECT_EQ(face->text(A::Value), "7");
}

TEST_F(SpinBoxAccessibleTest, AHiddenPanelIsOutOfTheTreeAndItsControlsDoNothing) {
  const auto tree = childrenInTree();
  EXPECT_NE(std::find(tree.begin(), tree.end(), shownBox), tree.end());
  EXPECT_EQ(std::find(tree.begin(), tree.end(), panel), tree.end());
  EXPECT_FALSE(of(button)->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::pressAction()));
  EXPECT_FALSE(pressed());
  of(panelBox)->valueInterface()->setCurrentValue(9);
  of(panelBox)->editableTextInterface()->insertText(0, QStringLiteral("8"));
  EXPECT_EQ(panelBox->value(), 5);

  panel->show();
  const auto shown = childrenInTree();
  EXPECT_NE(std::find(shown.begin(), shown.end(), panel), shown.end());
  EXPECT_EQ(of(button)->text(A::Name), "Alanlara aktar");
  EXPECT_EQ(of(button)->role(), A::Button);
  EXPECT_TRUE(pressed());
  of(panelBox)->valueInterface()->setCurrentValue(9);
  EXPECT_EQ(panelBox->value(), 9);
  of(panelBox)->editableTextInterface()->insertText(0, QStringLiteral("8"));
  EXPECT_EQ(panelBox->value(), 89);
}

}  // namespace
}  // namespace tolvaru::testing

// The fields' accessible interface against Qt's own one for line edits,
// query by query: every answer that differs must be one of the differences
// listed below, each with its reason, and each listed difference must still
// show, so that the list stays true. Qt's interface is the one a line edit
// gets before the program installs its own, so this test has a program of
// its own.
#include "platform/qt/line_edit_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace tolvaru {
namespace {

using A = QAccessible;

// Why the program's interface answers differently from Qt's, by kind.
const std::map<std::string, std::string> kDifferences = {
    {"item at the end",
     "Qt's never returns for the word or sentence at the end of the text (so it is not asked "
     "here); the program's answers the last word or sentence, the one just typed"},
    {"range of an empty answer",
     "where no item lies before or after an offset, Qt's gives -1..-1 or a range that is not "
     "the item's; the program's gives an empty range at that edge, which readers take as an "
     "empty item, not an error"},
    {"-1 as the end in text",
     "the program's reads -1 as the end of the text in-process too; over AT-SPI the bridge "
     "turns -1 into the character count before either interface is asked"},
    {"selection with none",
     "with nothing selected Qt's gives -1..-1 and leaves the caret to the AT-SPI bridge; the "
     "program's gives an empty selection at the caret itself"},
    {"edit of an empty, inverted or out-of-range range",
     "Qt's applies such a range to the user's selection or caret (an empty range deletes the "
     "character after it, an out-of-range one the selection); the program's resolves the range "
     "against the text first and edits nothing outside it"},
    {"caret after an edit",
     "Qt's leaves the caret at the edit; the program's puts the user's caret back on its text"},
};

struct Fields {
  QLineEdit stock;
  QLineEdit ours;
  QAccessibleInterface* stockFace = nullptr;
  QAccessibleInterface* ourFace = nullptr;
};

Fields& fields() {
  static Fields* made = [] {
    auto* f = new Fields;
    f->stock.show();
    f->stockFace = QAccessible::queryAccessibleInterface(&f->stock);  // before ours is installed
    qt::installLineEditAccessibility();
    f->ours.show();
    f->ourFace = QAccessible::queryAccessibleInterface(&f->ours);
    return f;
  }();
  return *made;
}

struct Answer {
  QString text;
  int start = 0;
  int end = 0;
  bool operator==(const Answer&) const = default;
};

std::string shown(const Answer& a) {
  return "\"" + a.text.toStdString() + "\" " + std::to_string(a.start) + ".." +
         std::to_string(a.end);
}

class Differential : public ::testing::Test {
 protected:
  // Asks both interfaces the same with `ask`, on fields holding `text` with
  // the caret at `caret`; a difference must be of a kind `kindOf` names.
  void compare(const std::string& query, const QString& text, int caret,
               const std::function<Answer(QAccessibleInterface*, QLineEdit*)>& ask,
               const std::function<std::string(const Answer&, const Answer&)>& kindOf) {
    Fields& f = fields();
    f.stock.setText(text);
    f.ours.setText(text);
    f.stock.setCursorPosition(caret);
    f.ours.setCursorPosition(caret);
    const Answer stock = ask(f.stockFace, &f.stock);
    const Answer ours = ask(f.ourFace, &f.ours);
    ++asked;
    if (stock == ours) return;
    const std::string kind = kindOf(stock, ours);
    const std::string where = query + " on \"" + text.toStdString() + "\": Qt " + shown(stock) +
                              ", the program " + shown(ours);
    if (kind.empty() || kDifferences.count(kind) == 0) {
      ADD_FAILURE() << "an unlisted difference: " << where;
      return;
    }
    // TOLVARU_SHOW_DIFFERENCES=1 prints every difference with its kind.
    if (std::getenv("TOLVARU_SHOW_DIFFERENCES") != nullptr)
      std::cout << kind << ": " << where << "\n";
    seen[kind] += 1;
  }

  static int asked;
  static std::map<std::string, int> seen;
};

int Differential::asked = 0;
std::map<std::string, int> Differential::seen;

const QString kTexts[] = {"",
                          "7",
                          "abc def",
                          "hello world.",
                          "hello world ",
                          "0,5 m3",
                          QString::fromUtf16(u"Yağış İçin"),
                          QString::fromUtf16(u"1\U0001F600 2")};

const A::TextBoundaryType kBoundaries[] = {A::CharBoundary,      A::WordBoundary,
                                           A::SentenceBoundary,  A::LineBoundary,
                                           A::ParagraphBoundary, A::NoBoundary};

// The kind of a difference in an item query, from what each interface answered.
// Every other difference is unlisted: the items themselves, the word before
// the end and the one line's items answer as Qt's do.
std::string itemDifference(const Answer& stock, const Answer& ours) {
  return stock.text.isEmpty() && ours.text.isEmpty() ? "range of an empty answer" : "";
}

// A difference of one listed kind whatever the answers.
std::function<std::string(const Answer&, const Answer&)> always(std::string kind) {
  return [kind](const Answer&, const Answer&) { return kind; };
}

TEST_F(Differential, ItemQueriesDifferOnlyAsListed) {
  using Ask = QString (QAccessibleTextInterface::*)(int, A::TextBoundaryType, int*, int*) const;
  const std::pair<const char*, Ask> asks[] = {
      {"at", &QAccessibleTextInterface::textAtOffset},
      {"before", &QAccessibleTextInterface::textBeforeOffset},
      {"after", &QAccessibleTextInterface::textAfterOffset}};
  for (const QString& text : kTexts) {
    const int length = static_cast<int>(text.size());
    for (A::TextBoundaryType b : kBoundaries) {
      for (int offset = 0; offset <= length; ++offset) {
        for (const auto& [name, ask] : asks) {
          const bool hangs = offset == length && length > 0 &&
                             (b == A::WordBoundary || b == A::SentenceBoundary) &&
                             std::string(name) == "at";
          if (hangs) {
            seen["item at the end"] += 1;
            continue;
          }
          const std::string query = std::string(name) + "(" + std::to_string(offset) +
                                    ", boundary " + std::to_string(b) + ")";
          auto call = [&, ask = ask](QAccessibleInterface* face, QLineEdit*) {
            Answer a;
            a.text = (face->textInterface()->*ask)(offset, b, &a.start, &a.end);
            return a;
          };
          compare(query, text, 0, call, itemDifference);
        }
      }
    }
  }
  EXPECT_GT(asked, 500);
}

TEST_F(Differential, RangesSelectionsAndEditsDifferOnlyAsListed) {
  const QString hello = "hello world";
  const std::pair<int, int> ranges[] = {{0, 5},  {3, 3},  {3, 1},  {50, 60}, {0, -1},
                                        {2, -1}, {-3, 2}, {6, 99}, {11, 11}};
  for (const auto& [start, end] : ranges) {
    const std::string range = std::to_string(start) + "," + std::to_string(end);
    const bool valid = end >= -1 && start <= (end == -1 ? 11 : end);
    const bool empty = valid && std::clamp(start, 0, 11) >= std::min(end == -1 ? 11 : end, 11);
    compare(
        "text(" + range + ")", hello, 0,
        [start = start, end = end](QAccessibleInterface* face, QLineEdit*) {
          return Answer{face->textInterface()->text(start, end)};
        },
        always(end == -1 ? "-1 as the end in text" : ""));
    // An edit through the interface, with [1, 2) selected by the user.
    compare(
        "deleteText(" + range + ")", hello, 0,
        [start = start, end = end](QAccessibleInterface* face, QLineEdit* edit) {
          edit->setSelection(1, 1);
          face->editableTextInterface()->deleteText(start, end);
          return Answer{edit->text(), edit->cursorPosition(), edit->cursorPosition()};
        },
        always(!valid || empty || start < 0 || end == -1 || end > 11
                   ? "edit of an empty, inverted or out-of-range range"
                   : "caret after an edit"));
  }
  for (int offset : {0, 5, 11, 99}) {
    compare(
        "insertText(" + std::to_string(offset) + ")", hello, 3,
        [offset](QAccessibleInterface* face, QLineEdit* edit) {
          face->editableTextInterface()->insertText(offset, "XY");
          return Answer{edit->text(), edit->cursorPosition(), edit->cursorPosition()};
        },
        always(offset > 11 ? "edit of an empty, inverted or out-of-range range"
                           : "caret after an edit"));
  }
  compare(
      "selection with none", hello, 4,
      [](QAccessibleInterface* face, QLineEdit*) {
        Answer a;
        face->textInterface()->selection(0, &a.start, &a.end);
        return a;
      },
      always("selection with none"));
}

TEST_F(Differential, ZEveryListedDifferenceStillShows) {
  for (const auto& [kind, reason] : kDifferences) {
    EXPECT_GT(seen[kind], 0) << "no longer differs, drop it from the list: " << kind;
    std::cout << kind << " (" << seen[kind] << "): " << reason << "\n";
  }
}

}  // namespace
}  // namespace tolvaru

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

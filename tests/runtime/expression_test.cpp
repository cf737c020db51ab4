/*
 * Compiles expression texts, evaluates them against two small tables in memory, and checks values,
 * errors and lookups. The fixture is itself the AreaDirectory: while a test runs, area_directory()
 * points to it, and expressions reach the tables through it. Successful cases go through
 * expect_values. Failures are split by moment: compile_error expects the constructor to raise,
 * evaluation_error expects the text to compile and the evaluation to raise. Variables and routines
 * outlive an expression, so the destructor removes them after each test.
 */
#include "runtime/expression.h"

#include <gmock/gmock.h>

#include <map>

#include "runtime/memory_variables.h"
#include "runtime/settings.h"
#include "tests/support/raised_error.h"
#include "tests/support/value_printers.h"

namespace voltarix {
namespace {

using test::raised_error;
using Fields = std::vector<std::pair<std::string, Value>>;

/// A table of one record, whose number is ten times that of its area.
class OneRecord : public RecordSource {
 public:
  OneRecord(int area, std::string alias, Fields fields)
      : area_(area), alias_(std::move(alias)), fields_(std::move(fields)) {}

  // Compares names exactly, so a field written in small letters is found only if the expression
  // passes its name in capitals.
  std::optional<std::size_t> find_field(std::string_view name) const override {
    ++lookups;
    const auto found = std::ranges::find(fields_, name, &Fields::value_type::first);
    return found == fields_.end() ? std::nullopt : std::optional<std::size_t>(found - fields_.begin());
  }
  Value field_value(std::size_t index) override { return fields_.at(index).second; }
  std::uint32_t record_number() override { return area_ * 10; }
  std::uint32_t record_count() override { return 99; }
  // Differs between the two areas, so a test can tell which one was asked.
  bool deleted() override { return area_ == 2; }
  bool bof() override { return false; }
  bool eof() override { return false; }
  std::string alias() const override { return alias_; }
  int area_number() const override { return area_; }

  // Counts the calls of find_field; mutable because that method is const.
  mutable int lookups = 0;

 private:
  int area_;
  std::string alias_;
  Fields fields_;
};

class Expressions : public testing::Test, public AreaDirectory {
 public:
  int selected() const override { return selected_; }
  void select(int area) override { selected_ = area; }
  // Null stands for an area without a table.
  RecordSource* source_in(int area) override { return tables_.contains(area) ? &tables_.at(area) : nullptr; }
  RecordSource* source_named(std::string_view alias) override {
    for (auto& [area, table] : tables_) {
      if (table.alias() == alias) return &table;
    }
    return nullptr;
  }

 protected:
  Expressions() {
    settings().date_format = "dd/mm/yyyy";
    set_variable("LEVEL", 3);
    set_variable("NAME", "variable");
    open(1, "PEOPLE",
         {{"NAME", "Rossi   "},
          {"DUE", Number{.value = 12.5, .width = 7, .decimals = 2}},
          {"BORN", Date(1980, 2, 29)},
          {"NOTE", Memo{"a\r\nb"}}});
    open(2, "TOWNS", {{"CODE", 7}, {"NAME", "Roma"}});
  }
  ~Expressions() override {
    // Runs before the members are destroyed, so the directory and the settings of the test are
    // still in place here.
    release_variables("*");
    unregister_routine("HOST");
  }

  void open(int area, const std::string& alias, const Fields& fields) {
    // try_emplace does nothing when the area is taken, so the old table has to go first.
    tables_.erase(area);
    tables_.try_emplace(area, area, alias, fields);
  }

  static void expect_values(std::initializer_list<std::pair<const char*, Value>> cases) {
    for (const auto& [text, value] : cases) {
      SCOPED_TRACE(text);
      EXPECT_EQ(Expression(text).evaluate(), value);
    }
  }

  static int compile_error(const std::string& text) {
    // The braces matter: with parentheses the statement would declare a variable called text
    // instead of compiling the text.
    return raised_error([&] { Expression{text}; }).genCode;
  }

  static int evaluation_error(const std::string& text) {
    // Built outside the lambda, so that an error in the text is not mistaken for one of
    // evaluation. As part of the program, the text may also call routines with side effects.
    const Expression expression(text, Origin::kProgram);
    return raised_error([&] { expression.evaluate(); }).genCode;
  }

  // A map leaves its elements in place, so a pointer to a table holds until that very area is
  // erased, whatever happens to the others.
  std::map<int, OneRecord> tables_;

 private:
  int selected_ = 1;
  // Members are initialised before the constructor's body, so the settings are saved before
  // date_format is changed there.
  ScopedValue<Settings> settings_{settings()};
  ScopedValue<AreaDirectory*> directory_{area_directory(), this};
};

std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (; count > 0; --count) text += piece;
  return text;
}

TEST_F(Expressions, FollowThePrecedenceOfOperators) {
  // The sign binds more tightly than the power: -2 ** 2 is 4, and with 2 ^ -1 that makes 4.5.
  // Powers come before products, and .AND. before .OR., otherwise the fifth case would be false.
  expect_values({
      {"1 + 2 * 3 ^ 2", 19},
      {"10 - 4 - 3", 3},
      {"-2 ** 2 + 2 ^ -1", 4.5},
      {"(1 + .5) * 4 / 3 % 3", 2},
      {".T. .or. .t. .AND. .F.", true},
      {".NOT. 1 = 2 .AND. .N.", false},
      {"1<2.and.2#3.and.3<>4.and.4>=4.and.4<=4", true},
      {".F. = !.Y.", true},
      {R"("it's" + ' "so' + ["])", R"(it's "so")"},
      {"NIL = 1 .OR. NIL != NIL", false},
  });
}

TEST_F(Expressions, CompareTextsByPrefixUnlessExactly) {
  // A single = compares only as far as the right text goes, so 'abc' equals 'ab' but not the other
  // way round, and 'abc' > 'ab' is false. Only == counts length and trailing blanks. The minus
  // moves the trailing blanks of the left text to the end.
  expect_values({
      {"'abc' = 'ab'", true},
      {"'ab' = 'abc'", false},
      {"'abc' = ''", true},
      {"'abc' != 'ab'", false},
      {"'abc' > 'ab'", false},
      {"'abc' <= 'ab'", true},
      {"'ab' < 'abc'", true},
      {"'à' > 'z'", true},
      {"'ab ' == 'ab'", false},
      {"'ab' == 'ab'", true},
      {"'b' $ 'abc'", true},
      {"'' $ 'abc'", false},
      {"'a  ' - 'b'", "ab  "},
  });
}

TEST_F(Expressions, HaveTheTextFunctions) {
  // Several results are packed into one value. The positions 2 and 4 and two misses give 2 * 100 +
  // 4 * 10 + 0 + 0 = 240; Asc('à') is 224, which with 0 for the empty text and the 8 bytes of NAME
  // makes 232. Repeating an empty text a thousand million times is no overflow. A memo reports
  // type M, but joined to a text it becomes C.
  expect_values({
      {"Upper(Left(NAME, 3)) + Lower(Right('XYZ', 2)) + Right('a', 5) + Left('a', -1)", "ROSyza"},
      {"SubStr('abcdef', 2, 2) + SubStr('abcdef', -2) + SubStr('ab', 0, 1) + SubStr('ab', 9)", "bcefa"},
      {"Trim(' a ') + LTrim(' b ') + AllTrim(' c ')", " ab c"},
      {"PadL(DUE, 6, '0') + PadR('ab', 3) + PadC('c', 3, '*')", "012.50ab *c*"},
      {"At('b', 'abcb') * 100 + RAt('b', 'abcb') * 10 + At('x', 'abc') + At('', 'abc')", 240},
      {"Stuff('abcd', 2, 2, '-') + Replicate('xy', 2) + Space(1) + Replicate('', 10 ^ 9)", "a-dxyxy "},
      {"STRTRAN( NOTE, CHR( 13 ) + CHR( 10 ), ' ' ) + StrTran('a-b', '-')", "a bab"},
      {"Asc('à') + Asc('') + Len(NAME)", 232},
      {"MemoLine(NOTE, 3, MLCount(NOTE))", "b  "},
      {"ValType(NOTE) + ValType(NOTE + '') + ValType(NIL) + ValType(BORN) + ValType(.T.)", "MCUDL"},
      {"Empty(' ' + Chr(9)) .AND. Empty(0) .AND. !Empty(BORN) .AND. IsAlpha('a1') .AND. !IsDigit('')", true},
      {"Descend('a') > Descend('b') .AND. Descend(BORN) > Descend(BORN + 1) .AND. Descend(1) > Descend(2)",
       true},
  });
}

TEST_F(Expressions, HaveTheNumberAndDateFunctions) {
  // Mod takes the sign of the divisor and % that of the dividend: 2 * 10 + -1 = 19. The double
  // nearest to 2.675 lies just below it, yet Round must give 2.68. In the sum of 32'109 each
  // function fills a digit of its own, so a wrong one shows. DUE brings its width of 7 and 2
  // decimals into Str.
  expect_values({
      {"Str(DUE) + Str(DUE, 3) + StrZero(DUE, 6, 1)", "  12.50 130012.5"},
      {"Str(DUE * 1.5) + Str(1 / 4)", "        18.750         0.25"},
      {"Transform(DUE * 100, '@E 9,999.9')", "1.250,0"},
      {"Round(2.675, 2)", 2.68},
      {"Int(-1.9) + Abs(-10) + Val('100x') + Max(1, 2000) + Min(30000, 40000)", 32'109},
      {"Mod(-7, 3) * 10 + -7 % 3", 19},
      {"DToS(BORN + 1) + DToC(BORN - 29)", "1980030131/01/1980"},
      {"CToD('01/03/1981') - BORN", 366},
      {"Year(BORN) * 10000 + Month(BORN) * 1000 + Day(BORN) * 10 + DoW(BORN)", 19'802'296},
      {"BORN = SToD('19800229') .AND. BORN > CToD('') .AND. BORN < Date()", true},
      {"Empty(BORN + 10 ^ 30)", true},
  });
}

TEST_F(Expressions, FindFieldsBeforeVariablesAndFollowAliases) {
  // A bare name means the field before the variable, and M-> asks for the variable. Inside
  // TOWNS->( ) the record number is 20 and outside it 10: 7 + 20 + 12.5 + 10 = 49.5. Select gives
  // 1, 2 and, for an unknown alias, 0, which with 99 records make 102.
  expect_values({
      {"name", "Rossi   "},
      {"FIELD -> DUE + level", 15.5},
      {"M->NAME", "variable"},
      {"towns->NAME + FIELD->TOWNS->NAME + ('Towns')->NAME + (2)->NAME", "RomaRomaRomaRoma"},
      {"TOWNS->(CODE + RecNo() + PEOPLE->DUE) + RecNo()", 49.5},
      {"!Deleted() .AND. TOWNS->(Deleted()) .AND. !Eof() .AND. !Bof()", true},
      {"Alias() + Str(Select() + Select('towns') + Select('none') + LastRec(), 3)", "PEOPLE102"},
  });
  // A table passed to evaluate takes the place of the selected one, which is still PEOPLE.
  EXPECT_EQ(Expression("NAME").evaluate(tables_.at(2)), Value("Roma"));

  // Area 3 has no table: a bare name falls back to the variable, while FIELD-> insists on a table
  // and fails.
  select(3);
  expect_values({{"NAME", "variable"}, {"Eof() .AND. !Deleted() .AND. RecNo() + RecCount() = 0", true}});
  EXPECT_EQ(evaluation_error("FIELD->NAME"), gen_code::kNoTable);
}

TEST_F(Expressions, LookAFieldUpOncePerTable) {
  const Expression name("NAME");
  for (int round = 0; round < 3; ++round) name.evaluate();
  EXPECT_EQ(tables_.at(1).lookups, 1);

  // NAME moves from the first place to the second, so a position remembered from the old table
  // would give 1, the value of FIRST.
  open(1, "OTHER", {{"FIRST", 1}, {"NAME", "second"}});
  EXPECT_EQ(name.evaluate(), Value("second"));
}

TEST_F(Expressions, MayBeListsAndBlocks) {
  // A list gives one value for each part, but in parentheses only its last, so (3, 4) counts as 4.
  // Plain evaluate also gives the last, and an empty block gives NIL.
  EXPECT_THAT(Expression("'a,b', Max(1, 2), (3, 4)").evaluate_list(), testing::ElementsAre("a,b", 2, 4));
  expect_values({{"1, 2", 2}, {"{||}", {}}, {"{ || DUE > 0 .and. !Deleted() }", true}});
}

TEST_F(Expressions, EvaluateOnlyWhatDecides) {
  // MISSING is not defined and would raise an error if evaluated, so each result proves that it
  // was skipped. An empty branch counts as NIL.
  expect_values({{".F. .AND. MISSING", false},
                 {".T. .OR. MISSING", true},
                 {"IF(.T., 1, MISSING)", 1},
                 {"IIf(.F., MISSING, )", {}}});
}

TEST_F(Expressions, TakeTheHandlersValueForADivisionByZero) {
  // Each of the three divisions yields 0 and leaves 1; an error of another kind would add 100.
  const ScopedErrorHandler handler(
      [](const Error& error) { return error.genCode == gen_code::kZeroDivisor ? 0 : 100; });
  expect_values({{"1 + 5 / 0 + 5 % 0 + Mod(5, 0)", 1}});
}

TEST_F(Expressions, RefuseBadText) {
  for (const char* text : {"", "1 +", "(1", "1)", "1 2", "'open", "[open", "A->", "A->1", "M->(1)", "1,",
                           "{1}", "{|x| 1}", "{|| 1} + 1", ".X.", "A := 1", "&A", "A; B"}) {
    EXPECT_EQ(compile_error(text), gen_code::kSyntax) << text;
  }
  // The number of arguments is checked when compiling; their types are known only when evaluating,
  // as Upper(1) in the next test shows.
  for (const char* text : {"Left('a')", "Upper('a', 'b')", "If(.T., 1)", "Stuff(1, 2, 3, 4, 5)"}) {
    EXPECT_EQ(compile_error(text), gen_code::kArgument) << text;
  }
  EXPECT_EQ(compile_error("FErase('USERS.DBF')"), gen_code::kNoFunction);
}

TEST_F(Expressions, RaiseErrorsForBadNamesTypesAndSizes) {
  // These texts all compile and fail only when evaluated. An area number of 10 ^ 30 fits no int,
  // yet counts as an unknown alias.
  const std::pair<int, std::vector<const char*>> cases[] = {
      {gen_code::kNoVariable, {"MISSING", "FIELD->LEVEL", "TOWNS->DUE", "M->DUE"}},
      {gen_code::kNoAlias, {"NONE->NAME", "(3)->NAME", "(10 ^ 30)->NAME"}},
      {gen_code::kArgument,
       {"1 + 'a'", "1 = 'a'", "NIL < 1", "!1", "-'a'", "1 .AND. .T.", "If(1, 2, 3)", "Upper(1)",
        "BORN + BORN", "Left('a', )"}},
      {gen_code::kBound, {"10 ^ 400", "(-1) ^ 0.5"}},
      {gen_code::kStringOverflow,
       {"Space(10 ^ 12)", "Replicate('ab', 40000)", "Str(1, 10, 10 ^ 9)", "PadR('', 40000) + Space(40000)",
        "StrTran(Space(300), ' ', Space(300))"}},
  };
  for (const auto& [code, texts] : cases) {
    for (const char* text : texts) EXPECT_EQ(evaluation_error(text), code) << text;
  }
}

TEST_F(Expressions, ANumberBeyondTheRangeOfADoubleIsAnErrorAndNeverZero) {
  // Ten to the power of 400, while a double ends near 1.8 times ten to the 308. A literal fails
  // when compiled, Val when evaluated. What counts is size, not length: a tiny fraction may become
  // zero, and leading zeros do no harm.
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(compile_error(huge), gen_code::kBound);
  EXPECT_EQ(compile_error(huge + ".5 > 1"), gen_code::kBound);
  EXPECT_EQ(evaluation_error("Val('" + huge + "') > 1"), gen_code::kBound);
  EXPECT_EQ(evaluation_error("Val(' -' + Replicate('9', 400))"), gen_code::kBound);
  EXPECT_EQ(Expression("0." + std::string(400, '0') + "1 = 0").evaluate(), Value(true));
  EXPECT_EQ(Expression("Val(Replicate('0', 400) + '7') = 7").evaluate(), Value(true));
}

TEST_F(Expressions, MayBeLongButNotAbsurdlyDeep) {
  // A chain of 30'000 operators is long but not deep and must work, as must 50 nested calls.
  // Nesting 100'000 deep has to end in an error, not in an exhausted stack.
  EXPECT_EQ(Expression(repeated("1 + ", 30'000) + "0").evaluate(), Value(30'000));
  EXPECT_EQ(Expression(repeated(".F. .OR. ", 30'000) + ".T.").evaluate(), Value(true));
  EXPECT_EQ(Expression(repeated("Abs(", 50) + "1" + repeated(")", 50)).evaluate(), Value(1));
  for (const char* opening : {"(", "-", "!", "Abs(", "A->", "(1)->(", "1=!"}) {
    EXPECT_EQ(compile_error(repeated(opening, 100'000)), gen_code::kComplexity) << opening;
  }
}

TEST_F(Expressions, FromOutsideReachOnlyRoutinesWithoutSideEffects) {
  std::vector<Value> received;
  // Refers to a local of this test, so the routine must not outlive it; the fixture's destructor
  // unregisters it.
  const HostRoutine host = [&](std::span<const Value> arguments) {
    received.assign(arguments.begin(), arguments.end());
    return "done";
  };
  register_routine("Host", SideEffects::kPossible, host);
  // Refused when compiling, although the branch with Host would never run. From the program the
  // same routine is allowed, and an omitted argument reaches it as NIL.
  EXPECT_EQ(compile_error("TOWNS->(If(.T., 1, Host()))"), gen_code::kNoFunction);
  EXPECT_EQ(Expression("{ || host( .F., , DUE ) }", Origin::kProgram).evaluate(), Value("done"));
  EXPECT_THAT(received, testing::ElementsAre(false, Value(), 12.5));

  register_routine("Host", SideEffects::kNone, host);
  expect_values({{"Host()", "done"}});
}

TEST_F(Expressions, RunARoutineInTheirAreaAndSelectTheCallersAgain) {
  register_routine("Host", SideEffects::kNone, [&](std::span<const Value> arguments) {
    if (!arguments.empty()) throw Break();
    return selected();
  });
  // Host returns the selected area: 2 inside TOWNS->( ) and 1 after it, so 2 * 10 + 1 = 21. The
  // Break below must bring the selection back too.
  expect_values({{"TOWNS->(Host()) * 10 + Host()", 21}});
  EXPECT_THROW(Expression("TOWNS->(Host(1))").evaluate(), Break);
  EXPECT_EQ(selected(), 1);
}

TEST_F(Expressions, SurviveARoutineThatClosesTheirTable) {
  // Erases the table that DUE was just read from. FIELD->DUE must ask the directory again; a
  // pointer kept from the first read would lead to a destroyed table.
  register_routine("Host", SideEffects::kPossible, [&](std::span<const Value>) { return tables_.erase(1); });
  EXPECT_EQ(evaluation_error("DUE, TOWNS->(Host()), FIELD->DUE"), gen_code::kNoTable);
}

}  // namespace
}  // namespace voltarix

// The language: its symbols, the scanning of a formula's text and its
// translation into a reverse-Polish program (operator precedence with a
// stack of pending operators and one of argument counts).
#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <string>

#include "numerics/expression.h"
#include "numerics/expression_internal.h"
#include "runtime/faultpoint.h"
#include "runtime/minus.h"
#include "runtime/numtext.h"

namespace num {

using namespace expr_internal;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Numbers of the text: "." as the point whatever the process locale.
locale_t CLocale() {
    // Created on the first call and kept for the life of the process, so every literal is read
    // with one C numeric locale instead of building one per number.
    static locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

std::string_view CExpression::SymbolName(int code) {
    // 68 is the size of kSymbols. kEndMark is excluded because its name is the one-byte "\0" that
    // matches the terminator appended to the text.
    if (code < 0 || code >= 68 || code == kEndMark) return {};
    return kSymbols[code].name;
}

// Records a compile error; Parse returns straight after (a refusal is
// common on typed text, so it costs no exception).
void CExpression::Fail(int code, const std::string& description) {
    // errCode_ is reset to 0 at the start of Parse, so a non-zero value after Parse means the text
    // was refused.
    errCode_ = code;
    errDescription_ = description;
}

void CExpression::Emit(const Token& t) {
    // Unlike Fail, an over-long program raises an exception.
    if (static_cast<int>(rpn_.size()) >= kMaxTokens) rt::Raise(rt::ErrorCode::SubscriptOutOfRange);
    rpn_.push_back(t);
}

int CExpression::VariableSlot(const std::shared_ptr<CVariable>& v) {
    // Matches by pointer identity, so a variable named twice in a formula gets one slot. The slot
    // is its index in progVars_.
    for (size_t i = 0; i < progVars_.size(); ++i)
        if (progVars_[i] == v) return static_cast<int>(i);
    progVars_.push_back(v);
    return static_cast<int>(progVars_.size()) - 1;
}

void CExpression::Parse() {
    // A refused text keeps whatever tokens were emitted before the refusal, along with the error
    // code and text.
    rpn_.clear();
    progVars_.clear();
    errCode_ = 0;
    errDescription_.clear();
    rt::FaultPoint("expression compile");

    // The minus sign U+2212 that results print is read as "-", so a result
    // copied into a formula means what it shows.
    std::string s = rt::PlainMinus(text_);
    // The scan meets the end of the text as this '\0'. The operator search matches it as kEndMark,
    // and at() also returns '\0' past the end, so lookahead never reads outside the string.
    s.push_back('\0');
    auto at = [&](size_t i) { return i < s.size() ? s[i] : '\0'; };

    // Operator and argument-count stacks, entries 1..kStackSize.
    int ops[kStackSize + 1];
    // counts[i] is how many more arguments the bracket level i still accepts.
    int counts[kStackSize + 1];
    int opTop = 0, countTop = 0;
    bool expectOperand = true;
    // The number of values the emitted program would leave on its stack. A reduction that drops it
    // below 1 means an operator lacks an operand.
    int operands = 0;
    size_t p = 0;

    // Only "(" and functions (nargs of at least 1) open a count entry. NOT and unary minus only
    // wait on the operator stack.
    auto push = [&](int code) {
        if (opTop >= kStackSize) rt::Raise(rt::ErrorCode::SubscriptOutOfRange);
        ops[++opTop] = code;
        if (kSymbols[code].nargs >= 1) {
            if (countTop >= kStackSize) rt::Raise(rt::ErrorCode::SubscriptOutOfRange);
            counts[++countTop] = kSymbols[code].nargs;
            expectOperand = true;
        }
    };
    auto argCountError = [&]() {
        // With "(" on top, the entry below it is the function whose brackets are open. When that
        // entry is the bottom or a plain "(", the name is empty or "(".
        std::string name = opTop >= 2 ? std::string(kSymbols[ops[opTop - 1]].name) : std::string();
        // A comma between digits that breaks the count is most likely a
        // decimal comma: say so, since the formulas want a decimal point.
        // (The comma has just been read: it is the character before p.)
        const bool decimalComma = p >= 2 && s[p - 1] == ',' && IsDigit(s[p - 2]) && IsDigit(at(p));
        if (name.empty() || name == "(") {  // not inside a function's brackets
            if (decimalComma)
                Fail(kArgCount, "Coma decimal: escribe los decimales con punto (2.5, no 2,5).");
            else
                Fail(kArgCount,
                     "Hay una coma fuera de los argumentos de una función (los decimales se escriben con punto: 1.5).");
            return;
        }
        if (decimalComma) {
            Fail(kArgCount, "Número de argumentos incorrecto para " + name + ". " + rt::kDecimalCommaHint);
            return;
        }
        Fail(kArgCount, "Número de argumentos incorrecto para " + name);
    };

    // The bottom's precedence of 255 stops every reduction. Its count of 1 demands exactly one
    // top-level value, which the end mark then takes.
    ops[++opTop] = kBottom;
    counts[++countTop] = 1;

    for (;;) {
        while (at(p) == ' ') ++p;
        char c = at(p);

        if (expectOperand) {
            if (IsDigit(c) || c == '.') {
                // digits [. digits] [E|D [sign] digits]
                std::string lit;
                while (IsDigit(at(p))) lit += s[p++];
                if (at(p) == '.') {
                    lit += s[p++];
                    while (IsDigit(at(p))) lit += s[p++];
                }
                bool anyDigit = lit.find_first_of("0123456789") != std::string::npos;
                char e = Upper(at(p));
                if (e == 'E' || e == 'D') {
                    ++p;
                    std::string exp;
                    if (at(p) == '+' || at(p) == '-') exp += s[p++];
                    std::string expDigits;
                    while (IsDigit(at(p))) expDigits += s[p++];
                    if (!expDigits.empty()) lit += "e" + exp + expDigits;
                }
                double value = 0.0;
                if (anyDigit) {
                    value = strtod_l(lit.c_str(), nullptr, CLocale());
                    // For example, 1E400 raises Overflow rather than recording a compile error.
                    if (std::isinf(value)) rt::Raise(rt::ErrorCode::Overflow);
                }
                // A minus pending directly before a literal is folded into it: "-3" emits the
                // operand -3 with no negation token.
                if (ops[opTop] == kNeg) {
                    value = -value;
                    --opTop;
                }
                Emit(Token{kOperand, -1, value});
                ++operands;
                expectOperand = false;
            } else if (c == '+') {
                // A unary plus is skipped.
                ++p;
            } else if (c == '-') {
                push(kNeg);
                ++p;
            } else if (c == '(') {
                push(kOpen);
                ++p;
            } else if (IsLetter(c)) {
                size_t start = p;
                while (IsLetter(at(p)) || IsDigit(at(p)) || at(p) == '_') ++p;
                std::string name = s.substr(start, p - start);
                while (at(p) == ' ') ++p;
                std::string key = UpperText(name);
                int code = 0;
                // NOT lies below kPi in the table, so it is looked up separately just after this
                // loop.
                for (int k = kPi; k <= kBar; ++k)
                    if (!kSymbols[k].name.empty() && kSymbols[k].name == key) {
                        code = k;
                        break;
                    }
                if (code == 0 && key == "NOT") code = kNot;

                if (code == kNot) {
                    push(kNot);
                } else if (code == 0) {
                    // Only X, Y and Z are accepted. Any other name, even one that Variable finds,
                    // is refused.
                    auto var = Variable(name, AutoCreateVariables);
                    if (!var) return Fail(kUnknownSymbol, "Símbolo o función desconocido" + name);
                    std::string vn = UpperText(var->Name);
                    if (vn != "X" && vn != "Y" && vn != "Z")
                        return Fail(kUnknownSymbol, "Símbolo o función desconocido");
                    // The token carries the variable's slot, and its value field stays 0.
                    Emit(Token{kOperand, static_cast<int16_t>(VariableSlot(var)), 0.0});
                    ++operands;
                    expectOperand = false;
                } else if (kSymbols[code].nargs >= 1) {
                    // Spaces after the name were already skipped, so "SEN (X)" is accepted.
                    if (at(p) != '(') return Fail(kSyntax, "Error de sintaxis: Falta paréntesis");
                    push(code);
                    push(kOpen);
                    ++p;
                    // Drops the count that push(kOpen) just opened. The function's own count then
                    // governs the commas inside its brackets, and one entry stands for the whole
                    // bracket pair.
                    --countTop;
                } else {
                    Emit(Token{static_cast<int16_t>(code), -1, 0.0});
                    ++operands;
                    expectOperand = false;
                    // PI and RADS may be written with an empty "()".
                    if (at(p) == '(' && at(p + 1) == ')') p += 2;
                }
            } else if (c == '\0') {
                return Fail(kSyntax, "Error de sintaxis: No se espera fin de la expresión");
            } else {
                return Fail(kSyntax, "Error de sintaxis: Símbolo desconocido");
            }
            continue;
        }

        // An operator is expected.
        int code = 0;
        // The first match in table order wins. This tries "<>" and "<=" before "<", and ">="
        // before ">", so a two-character operator is never read as one character.
        for (int k = kEndMark; k <= kXor; ++k) {
            std::string_view nm = kSymbols[k].name;
            if (p + nm.size() > s.size()) continue;
            bool match = true;
            for (size_t i = 0; i < nm.size() && match; ++i) match = Upper(s[p + i]) == nm[i];
            if (match) {
                code = k;
                break;
            }
        }
        if (code == 0) return Fail(kUnknownOperator, "Operador desconocido");
        size_t len = kSymbols[code].name.size();
        if (code >= kMod && code <= kXor) {
            char before = p > 0 ? s[p - 1] : '\0';
            char after = at(p + len);
            // "5 MOD 3" is accepted, while "5MOD 3" and "5 MOD3" are refused.
            if (!(before == ' ' || before == ')') || !(after == ' ' || after == '('))
                return Fail(kSyntax, "Error de sintaxis");
        }
        p += len;
        // After ")" the next token is still an operator.
        if (code != kClose) expectOperand = true;

        int prec = kSymbols[code].prec;
        // Pending operators of equal or higher precedence are emitted first, so equal precedences
        // bind to the left. In "2*3+4", reading "+" (14) emits "*" (17).
        while (kSymbols[ops[opTop]].prec >= prec && kSymbols[ops[opTop]].prec < 255) {
            int top = ops[opTop--];
            Emit(Token{static_cast<int16_t>(top), -1, 0.0});
            if (IsBinaryOperator(top))
                --operands;
            else if (top != kNeg && top != kNot)
                operands -= kSymbols[top].nargs - 1;
            if (operands < 1) return Fail(kSyntax, "Error de sintaxis");
        }

        // The end mark, a comma and ")" each close one argument of the innermost bracket level.
        if (code == kEndMark || code == kComma || code == kClose) {
            if (--counts[countTop] < 0) return argCountError();
        }
        if (code == kEndMark) {
            if (opTop > 1) return Fail(kSyntax, "Error de sintaxis");
            if (counts[countTop] != 0) return argCountError();
            return;
        }
        if (code == kClose) {
            // The function that owned this "(" stays on the operator stack. It is emitted by a
            // later reduction, since its precedence of 30 is above every operator's.
            if (ops[opTop] != kOpen) return Fail(kSyntax, "Error de sintaxis");
            if (counts[countTop] != 0) return argCountError();
            --opTop;
            --countTop;
        } else if (code == kComma) {
            // A comma where the count is already 0 means too many arguments.
            if (counts[countTop] == 0) return argCountError();
        } else {
            // A binary operator waits on the stack for its right operand.
            push(code);
        }
    }
}

}  // namespace num

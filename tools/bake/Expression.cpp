/*
 * Evaluates the small formulas in art sources. Interpolation finds the parts of a text in braces
 * and hands each to an Evaluator, which reads it from left to right and computes while it parses.
 * Values are strings throughout: they become numbers only where an operator or function needs one,
 * and numeric results are turned back into text. Errors are exceptions, and evaluation adds the
 * formula to their message.
 */
#include "tools/bake/Expression.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/ParseNumber.h"
#include "tools/bake/Files.h"
#include "tools/bake/Typeface.h"

namespace bake {
namespace {

using Text = const std::string&;
using Arguments = const std::vector<std::string>&;

constexpr double kDegree = std::numbers::pi / 180;

std::string truth(bool value) {
    return value ? "1" : "0";
}

/// A repeatable number in 0..1 that looks unrelated to those of its neighbours.
double noise(Arguments seeds) {
    // The space after each seed keeps the pairs 1, 23 and 12, 3 apart.
    std::string all;
    for (Text seed : seeds) all += seed + ' ';
    // Four hex digits give 0 to 65535, so the result stays below 1; 8000 would give 0.5.
    return std::stoi(digest(all).substr(0, 4), nullptr, 16) / 65536.0;
}

std::string mixColors(Text from, Text to, double share) {
    const auto channel = [](Text color, size_t index) {
        const bool brief = color.size() == 4;
        if (!color.starts_with('#') || (!brief && color.size() != 7))
            throw Error(color + " is no #rrggbb colour");
        // In the short form each digit is doubled, so #f80 reads as ff, 88 and 00. Halfway between
        // black and white a channel is 127.5, which rounds to 128 and is written as 80.
        return std::stoi(brief ? std::string(2, color[1 + index]) : color.substr(1 + 2 * index, 2), nullptr,
                         16);
    };
    std::string mixed = "#";
    for (size_t i = 0; i < 3; ++i) {
        mixed += fmt::format("{:02x}", std::lround(std::lerp(channel(from, i), channel(to, i), share)));
    }
    return mixed;
}

// All arguments have been evaluated by now, so an error in the branch that an if does not choose
// still stops the formula. Missing arguments throw when they are asked for; surplus ones are
// ignored.
std::string call(Text function, Arguments arguments) {
    const auto text = [&](size_t i) -> Text {
        if (i >= arguments.size()) throw Error("too few arguments for " + function);
        return arguments[i];
    };
    const auto number = [&](size_t i) { return toNumber(text(i)); };
    if (function == "if") return text(isTrue(text(0)) ? 1 : 2);
    // Choices count from zero: with an index of 2 the third one is returned. Fractions are cut off
    // and the sign is dropped.
    if (function == "pick") return text(1 + static_cast<size_t>(std::abs(number(0))));
    if (function == "mix") return mixColors(text(0), text(1), number(2));
    if (function == "noise") return toText(noise(arguments));
    if (function == "textWidth") return toText(textWidth(text(0)));
    if (function == "length") return std::to_string(text(0).size());
    if (function == "min") return toText(std::min(number(0), number(1)));
    if (function == "max") return toText(std::max(number(0), number(1)));
    if (function == "pow") return toText(std::pow(number(0), number(1)));
    if (function == "abs") return toText(std::abs(number(0)));
    if (function == "floor") return toText(std::floor(number(0)));
    if (function == "sin") return toText(std::sin(number(0) * kDegree));
    if (function == "cos") return toText(std::cos(number(0) * kDegree));
    throw Error("unknown function " + function);
}

std::string combine(std::string_view sign, Text left, Text right) {
    if (sign == "||") return truth(isTrue(left) || isTrue(right));
    if (sign == "&&") return truth(isTrue(left) && isTrue(right));
    // Equality compares text, so 1.0 and 1 differ. From the arithmetic below on, both sides must
    // be numbers.
    if (sign == "==") return truth(left == right);
    if (sign == "!=") return truth(left != right);
    const double a = toNumber(left);
    const double b = toNumber(right);
    switch (sign[0]) {
        case '<': return truth(sign == "<" ? a < b : a <= b);
        case '>': return truth(sign == ">" ? a > b : a >= b);
        case '+': return toText(a + b);
        case '-': return toText(a - b);
        case '*': return toText(a * b);
        case '/': return toText(a / b);
        // Only the percent sign is left here. The result of fmod has the sign of the left side.
        default: return toText(std::fmod(a, b));
    }
}

struct Operator {
    std::string_view sign;
    int strength;
};

// Longer signs stand before the shorter ones they begin with, because the first match is taken:
// with the order reversed, a <= b would be read as a less-than followed by a stray equals sign.
constexpr std::array<Operator, 13> kOperators{{{"||", 1},
                                               {"&&", 2},
                                               {"==", 3},
                                               {"!=", 3},
                                               {"<=", 3},
                                               {">=", 3},
                                               {"<", 3},
                                               {">", 3},
                                               {"+", 4},
                                               {"-", 4},
                                               {"*", 5},
                                               {"/", 5},
                                               {"%", 5}}};

class Evaluator {
public:
    Evaluator(std::string_view formula, const Variables& variables) : rest_(formula), variables_(variables) {}

    std::string whole() {
        std::string value = expression();
        if (!rest_.empty()) throw Error("unexpected " + std::string(rest_));
        return value;
    }

private:
    /// Takes in the operators that bind more strongly than `weakest`.
    std::string expression(int weakest = 0) {
        std::string value = operand();
        for (bool more = true; more;) {
            more = false;
            for (const Operator& op : kOperators) {
                if (op.strength <= weakest || !accept(op.sign)) continue;
                // The right side takes in only stronger operators. In 2+3*4 it becomes 12 before
                // the sum is made; in 8-3-2 it stops at the second minus, so the result is 3. It
                // is evaluated even when the left side already settles an and or an or.
                value = combine(op.sign, value, expression(op.strength));
                more = true;
                break;
            }
        }
        return value;
    }

    std::string operand() {
        // A sign applies to the next operand alone, so -2*3 multiplies -2 by 3.
        if (accept("-")) return toText(-toNumber(operand()));
        if (accept("!")) return truth(!isTrue(operand()));
        if (accept("(")) return closedBy(")", expression());
        // Without a closing quote the rest of the formula is taken, and the check for the quote
        // then throws.
        if (accept("'")) return closedBy("'", take(rest_.find('\'')));
        size_t length = 0;
        while (length < rest_.size() && (std::isalnum(rest_[length]) != 0 || rest_[length] == '.')) ++length;
        if (length == 0) throw Error("a value is missing");
        std::string word = take(length);
        // A word that starts with a digit or a point is returned as written; whether it is a
        // number shows only when it is used as one.
        if (std::isalpha(word[0]) == 0) return word;
        if (accept("(")) {
            // At least one argument is required, since empty brackets fail for want of a value.
            std::vector<std::string> arguments{expression()};
            while (accept(",")) arguments.push_back(expression());
            return closedBy(")", call(word, arguments));
        }
        const auto variable = variables_.find(word);
        if (variable == variables_.end()) throw Error("unknown name " + word);
        return variable->second;
    }

    std::string closedBy(std::string_view token, std::string value) {
        if (!accept(token)) throw Error("missing " + std::string(token));
        return value;
    }

    // Skips blanks even when the token does not match. This also uses up trailing blanks, so they
    // are not reported as unexpected text.
    bool accept(std::string_view token) {
        while (rest_.starts_with(' ') || rest_.starts_with('\n')) rest_.remove_prefix(1);
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    std::string take(size_t length) {
        std::string taken(rest_.substr(0, length));
        // Uses the length actually taken, because the requested one may be npos.
        rest_.remove_prefix(taken.size());
        return taken;
    }

    // The part not read yet. It is a view into the caller's text, which has to outlive the
    // evaluator.
    std::string_view rest_;
    const Variables& variables_;
};

}  // namespace

std::string evaluate(std::string_view formula, const Variables& variables) {
    try {
        return Evaluator(formula, variables).whole();
    } catch (const std::exception& problem) {
        throw Error(fmt::format("{} in {{{}}}", problem.what(), formula));
    }
}

std::string interpolate(std::string_view text, const Variables& variables) {
    std::string out;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
        const size_t close = text.find('}', open);
        if (close == text.npos) throw Error("missing } in " + std::string(text));
        const std::string_view formula = text.substr(open + 1, close - open - 1);
        // Braces with a colon inside are taken for style rules and copied as they are, so a
        // formula cannot contain a colon.
        if (formula.find(':') != formula.npos) {
            out += text.substr(0, close + 1);
        } else {
            out += text.substr(0, open);
            out += evaluate(formula, variables);
        }
        // Results go straight to the output and are not searched for further braces.
        text.remove_prefix(close + 1);
    }
    return out += text;
}

bool isTrue(std::string_view value) {
    // Only the empty text and exactly 0 are false; 0.0 is true.
    return !value.empty() && value != "0";
}

double toNumber(std::string_view text) {
    if (const auto number = engine::parseNumber<double>(text)) return *number;
    throw Error(fmt::format("\"{}\" is not a number", text));
}

std::string toText(double number) {
    constexpr double kNegligible = 1e-9;
    // Rounding leftovers such as the sine of 180 degrees become a plain 0, which also makes them
    // false in a condition. Other numbers keep seven significant digits.
    return std::abs(number) < kNegligible ? "0" : fmt::format("{:.7g}", number);
}

}  // namespace bake

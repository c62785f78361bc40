// path_tokenizer: the scanner for SVG path data ("d") and point lists
// ("points"). Each next() yields one number, together with the command
// letter in force (the last one seen), or a command letter standing alone.
// Characters that are neither commands, numbers nor separators (space, comma,
// tab, line feed, carriage return) throw agg::svg::exception.
//
// Use: set_path_str(text); while (next()) { last_command(), last_number() };
// next(command) reads a further argument of that command.
#pragma once

class path_tokenizer {
public:
    path_tokenizer();

    // Starts on a NUL-terminated text, which must outlive the scanning.
    void set_path_str(const char* str);

    // The next token; false at the end of the text.
    bool next();
    // The next argument of `command`: throws when the text ends or another
    // command letter comes first.
    double next(char command);

    char last_command() const { return lastCommand_; }
    double last_number() const { return lastNumber_; }

private:
    bool IsCommand(unsigned char c) const { return (commandMask_[c >> 3] >> (c & 7)) & 1; }
    bool IsNumeric(unsigned char c) const { return (numericMask_[c >> 3] >> (c & 7)) & 1; }
    bool IsSeparator(unsigned char c) const { return (separatorMask_[c >> 3] >> (c & 7)) & 1; }
    void ReadNumber();

    unsigned char commandMask_[32] = {};
    unsigned char numericMask_[32] = {};
    unsigned char separatorMask_[32] = {};
    const char* position_ = nullptr;
    char lastCommand_ = 0;
    double lastNumber_ = 0;
};

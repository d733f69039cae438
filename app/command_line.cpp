/*
 * Reads the program's arguments into a CommandLine with Qt's command-line parser and builds the
 * --help text from the same table of options. parseCommandLine registers every entry of
 * optionTable, plus the toolkit's own options hidden from the help. applyOptions then walks the
 * options in the order given, setting the mode and its settings, and stops at help, version or the
 * first bad value. The positional words are read next as the layout (for --thumbnail, as layout,
 * output and size), and combinations that do not go together are rejected. Every error path
 * returns the Error command line that failure builds instead of the partly filled one.
 */
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cmath>
#include <cstdio>

#include "export/world_export.h"

namespace {

// One mode or setting of the command line: its names, the name of its value
// (empty for a switch), how it reads in the synopsis and what it does.
struct OptionEntry {
    // Long names without dashes; help has two, h and help.
    QStringList names;
    // Empty for a switch; otherwise the parser expects a value after the option.
    QString valueName;
    // Empty for options that are only settings of another mode; those get no synopsis line of
    // their own in usageText.
    QString synopsis;
    QString description;
};

// Built once on first use. Both the parser and usageText read this table, so an entry added here
// is both accepted and documented.
const std::vector<OptionEntry>& optionTable()
{
    static const std::vector<OptionEntry> table = {
        {{"check"},
         {},
         "--check LAYOUT",
         "Print the load messages of a layout, one a line (exit 0: none, 1: some, 2: unreadable)."},
        {{"report"}, {}, "--report LAYOUT [--inch|--cm]", "Print the properties of every item as JSON."},
        {{"inch"}, {}, {}, "Lengths in the report in inches."},
        {{"cm"}, {}, {}, "Lengths in the report in centimetres (the default)."},
        {{"export-vrml"}, "OUT.wrl", "--export-vrml OUT.wrl LAYOUT", "Write the layout as a VRML 2.0 world."},
        {{"export"},
         "OUT",
         "--export OUT.wrl|OUT.x3dv|OUT.glb|OUT.html [--structures] LAYOUT",
         "Write the layout as a VRML 2.0, X3D or glTF 2.0 world, or as a web page, as OUT's extension says."},
        {{"structures"},
         {},
         {},
         "Show structures and drawings (Draw Structures) in --export, --export-vrml and --render."},
        {{"render"},
         "OUT.png",
         "--render OUT.png [--size WxH] [--view VIEW] LAYOUT",
         "Draw the layout to a picture, fitted in a standard view."},
        {{"size"}, "WxH", {}, "The picture's size for --render (default 1280x800)."},
        {{"ride"},
         "T12",
         "--render OUT.png --ride T12 [--at INCHES] LAYOUT",
         "Draw the view from the cab on a track item, heading from its first end towards its second."},
        {{"at"}, "INCHES", {}, "How far from the item's first end the cab stands for --ride (default 0)."},
        {{"view"},
         "top|oblique|front|side",
         {},
         "The view the window opens in or --render draws (default top, the fitted plan)."},
        {{"thumbnail"},
         {},
         "--thumbnail LAYOUT OUT.png SIZE",
         "Write a preview picture at most SIZE pixels on its longer side."},
        {{"check-plan"},
         {},
         "--check-plan LAYOUT [--clearance IN] [--deck IN] [--max-grade PCT] [--grade-change PCT] [--gap IN] "
         "[--kink DEG] [--min-radius IN] [--inch|--cm]",
         "Check the plan for clearances, track through track, grades, changes of grade, gaps, kinks and "
         "tight "
         "curves; print the problems and a summary as JSON (exit 0: none, 1: some, 2: unreadable or bad "
         "options)."},
        {{"clearance"},
         "IN",
         {},
         "Height a train needs under the track above, in inches (default 22 scale feet: 3.03 in HO, 1.65 in "
         "N)."},
        {{"deck"},
         "IN",
         {},
         "Thickness of roadbed and sub-roadbed under the track above, in inches (default 1)."},
        {{"max-grade"}, "PCT", {}, "Steepest grade allowed, in percent (default 3)."},
        {{"grade-change"},
         "PCT",
         {},
         "Largest change of grade at a joint, in percentage points (default 2)."},
        {{"gap"}, "IN", {}, "Ends facing each other closer than this, unjoined, are a gap (default 0.5 in)."},
        {{"kink"}, "DEG", {}, "Largest bend allowed where two items join, in degrees (default 1)."},
        {{"min-radius"}, "IN", {}, "Smallest curve radius allowed, in inches (default: no limit)."},
        {{"profile"},
         "OUT",
         "--profile OUT.svg|OUT.png --from T12 --to T40 LAYOUT",
         "Draw the height profile along the track from one item to another, with grades and the grade and "
         "clearance problems marked."},
        {{"from"}, "T12", {}, "The item the --profile route starts on."},
        {{"to"}, "T40", {}, "The item the --profile route ends on."},
        {{"h", "help"}, {}, "--help | --version", "Show this text."},
        {{"version"}, {}, {}, "Show the program's version."},
    };
    // Returned by reference to the static, which lives until the program ends.
    return table;
}

// The toolkit's own options, which the window takes for itself: those that
// take a value and those that stand alone.
const QStringList toolkitWithValue = {"platform",
                                      "platformpluginpath",
                                      "platformtheme",
                                      "plugin",
                                      "qwindowgeometry",
                                      "geometry",
                                      "qwindowtitle",
                                      "title",
                                      "qwindowicon",
                                      "icon",
                                      "display",
                                      "style",
                                      "stylesheet",
                                      "session",
                                      "name",
                                      "visual",
                                      "qmljsdebugger"};
// Toolkit switches that take no value.
const QStringList toolkitAlone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void addOptions(QCommandLineParser& parser)
{
    // Single-dash words such as -platform are read as long options, so "-platform offscreen" is
    // one option and not a row of one-letter switches.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Shows a model-railroad layout plan (.mrv) in 3D."));
    // The third argument is how the positional word reads in the generated usage line.
    parser.addPositionalArgument(QStringLiteral("LAYOUT"), QStringLiteral("The layout file to open."),
                                 QStringLiteral("[LAYOUT]"));
    // An entry with an empty valueName becomes a switch that takes no value.
    for (const OptionEntry& e : optionTable())
        parser.addOption(QCommandLineOption(e.names, e.description, e.valueName));
    for (const QString& name : toolkitWithValue) {
        // Registered so that the parser does not fail on them as unknown options, and so that
        // their value is taken with them and not as a layout.
        QCommandLineOption o(name, QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const QString& name : toolkitAlone) {
        QCommandLineOption o(name);
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

// "1920x1080" scans two numbers and is accepted, "1920x" scans one and fails. Each side must be
// from 1 to 16384 pixels.
bool readSize(const QString& text, CommandLine& c)
{
    return std::sscanf(text.toStdString().c_str(), "%dx%d", &c.width, &c.height) == 2 && c.width > 0 &&
           c.height > 0 && c.width <= 16384 && c.height <= 16384;
}

// "T12", "12" or "T-3": an item number.
bool readItem(const QString& text, int& number)
{
    // Only one leading T or t is dropped, so "T-3" gives -3. Anything toInt cannot read whole,
    // such as "T12a" or an empty string, fails.
    QString digits = text;
    if (digits.startsWith('T') || digits.startsWith('t'))
        digits.remove(0, 1);
    bool ok = false;
    number = digits.toInt(&ok);
    return ok;
}

bool readDistance(const QString& text, double& distance)
{
    // Negative distances are accepted. Only a failed conversion or a result that is not finite is
    // refused.
    bool ok = false;
    distance = text.toDouble(&ok);
    return ok && std::isfinite(distance);
}

bool readView(const QString& text, CommandLine& c)
{
    // An unknown name leaves c.view as it was and returns false.
    const auto view = standardViewByName(text.toStdString());
    if (view)
        c.view = *view;
    return view.has_value();
}

// --thumbnail LAYOUT OUT.png SIZE: three words after the mode.
bool readThumbnail(const QStringList& words, CommandLine& c)
{
    // Exactly three positional words. A layout named twice, or a missing size, fails here.
    if (words.size() != 3)
        return false;
    c.layout = words[0].toLocal8Bit().toStdString();
    c.output = words[1].toLocal8Bit().toStdString();
    bool number = false;
    // A size that is not a whole number clears the flag. The accepted range is 1 to 4096 pixels.
    c.thumbnailSize = words[2].toInt(&number);
    return number && c.thumbnailSize > 0 && c.thumbnailSize <= 4096;
}

// A fresh CommandLine, so every field other than mode and error is back to its default.
CommandLine failure(const std::string& why)
{
    CommandLine c;
    c.mode = CommandLine::Error;
    c.error = why;
    return c;
}

// A limit of the plan check: a number not below zero.
bool readLimit(const QString& text, double& limit)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Zero is allowed. On a refused value (not a number, NaN, infinite, negative) the limit keeps
    // its previous value.
    if (!ok || !std::isfinite(value) || value < 0.0)
        return false;
    limit = value;
    return true;
}

// The plan check's limit options, with what each sets.
bool applyLimit(const QCommandLineParser& parser, const QString& name, CommandLine& c, bool& known)
{
    // Each option name paired with the field of c.limits it sets. Adding a limit option means
    // adding it here and to the list in checkPlanOptions.
    const std::pair<const char*, double*> limits[] = {
        {"clearance", &c.limits.clearance},      {"deck", &c.limits.deck}, {"max-grade", &c.limits.maxGrade},
        {"grade-change", &c.limits.gradeChange}, {"gap", &c.limits.gap},   {"kink", &c.limits.kink},
        {"min-radius", &c.limits.minRadius}};
    for (const auto& [option, field] : limits)
        if (name == option) {
            // The option is marked known even when its value is bad, but the false return tells
            // the caller to stop.
            known = true;
            if (readLimit(parser.value(name), *field))
                return true;
            c = failure("--" + name.toStdString() + " needs a number not below 0");
            return false;
        }
    // Not a limit option: the caller goes on to the other names.
    known = false;
    return true;
}

// Applies the options in the order they were given, so that a later mode
// wins over an earlier one.
bool applyOptions(const QCommandLineParser& parser, CommandLine& c)
{
    // Options come in the order they were given, once per occurrence, so a mode or unit given
    // later overrides an earlier one.
    for (const QString& name : parser.optionNames()) {
        // Help and version end the walk at once. parseCommandLine then returns c as it stands, so
        // no later check can turn them into an error.
        if (name == "h" || name == "help") {
            c.mode = CommandLine::Help;
            return false;
        }
        if (name == "version") {
            c.mode = CommandLine::Version;
            return false;
        }
        bool limit = false;
        // A false return means c has already been replaced by a failure.
        if (!applyLimit(parser, name, c, limit))
            return false;
        if (limit)
            continue;
        if (name == "check")
            c.mode = CommandLine::Check;
        else if (name == "check-plan")
            c.mode = CommandLine::CheckPlan;
        else if (name == "profile") {
            c.mode = CommandLine::Profile;
            // --profile shares c.output with the export and render modes; whichever comes last
            // sets it.
            c.output = parser.value(name).toStdString();
        } else if ((name == "from" && !readItem(parser.value(name), c.profileFrom)) ||
                   (name == "to" && !readItem(parser.value(name), c.profileTo))) {
            // The item is read inside the condition, so a good --from or --to value is already
            // stored when the condition is false, and no later branch matches its name.
            c = failure("--" + name.toStdString() + " needs an item number such as T12");
            return false;
        } else if (name == "report")
            c.mode = CommandLine::Report;
        else if (name == "inch")
            c.inches = true;
        else if (name == "cm")
            c.inches = false;
        else if (name == "structures")
            c.structures = true;
        else if (name == "export-vrml" || name == "render" || name == "export") {
            // The three modes share one branch: the mode follows the option's name, and the file
            // named with it becomes the output.
            c.mode = name == "render"   ? CommandLine::Render
                     : name == "export" ? CommandLine::Export
                                        : CommandLine::ExportVrml;
            c.output = parser.value(name).toStdString();
        } else if (name == "size" && !readSize(parser.value(name), c)) {
            // readSize has already run in the condition; this branch is reached only when it
            // failed.
            c = failure("--size needs WIDTHxHEIGHT");
            return false;
        } else if (name == "ride" && !(c.ride = readItem(parser.value(name), c.rideItem))) {
            c = failure("--ride needs an item number such as T12");
            return false;
        } else if (name == "at" && !readDistance(parser.value(name), c.rideAt)) {
            // --at accepts any finite number, including a negative one.
            c = failure("--at needs a distance in inches");
            return false;
        } else if (name == "view" && !readView(parser.value(name), c)) {
            // Reached only when readView did not know the name.
            c = failure("--view needs top, oblique, front or side");
            return false;
        } else if (name == "thumbnail")
            c.mode = CommandLine::Thumbnail;
    }
    // Every option was applied. Whether they fit together is checked by the caller.
    return true;
}

// The plan check's and the profile's options belong to those modes only.
CommandLine checkPlanOptions(const QCommandLineParser& parser, const CommandLine& c)
{
    // Limit options are allowed only in the modes that run the plan check.
    const bool checking = c.mode == CommandLine::CheckPlan || c.mode == CommandLine::Profile;
    for (const char* option : {"clearance", "deck", "max-grade", "grade-change", "gap", "kink", "min-radius"})
        if (parser.isSet(QString::fromLatin1(option)) && !checking)
            return failure(std::string("--") + option + " needs --check-plan or --profile");
    // --from and --to make sense only for a profile, and a profile needs both.
    const bool ends = parser.isSet(QStringLiteral("from")) || parser.isSet(QStringLiteral("to"));
    if (ends && c.mode != CommandLine::Profile)
        return failure("--from and --to need --profile");
    if (c.mode == CommandLine::Profile &&
        (!parser.isSet(QStringLiteral("from")) || !parser.isSet(QStringLiteral("to"))))
        return failure("--profile needs --from and --to");
    // The extension is matched case by case, so "OUT.SVG" is refused.
    if (c.mode == CommandLine::Profile && !c.output.ends_with(".svg") && !c.output.ends_with(".png"))
        return failure("--profile cannot tell the format of " + c.output + ": name it .svg or .png");
    // All checks passed; c is returned unchanged.
    return c;
}

} // namespace

std::string usageText()
{
    // The parser is filled only for its generated option list.
    QCommandLineParser parser;
    addOptions(parser);
    QString text = QStringLiteral("Usage: ravloviewer [LAYOUT]\n");
    // One synopsis line per entry that has one, in table order.
    for (const OptionEntry& e : optionTable())
        if (!e.synopsis.isEmpty())
            text += QStringLiteral("       ravloviewer %1\n").arg(e.synopsis);
    text += QStringLiteral("\nWithout an option the layout opens in the 3D window.\n\n");
    // The generated text starts with its own usage line; keep what follows it.
    const QString generated = parser.helpText();
    // The generated text's own usage line is dropped. Without a newline, indexOf gives -1 and
    // mid(0) keeps the whole text.
    text += generated.mid(generated.indexOf('\n') + 1);
    return text.toStdString();
}

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    addOptions(parser);
    // The parser treats its first word as the program's name, so one is put in front of the
    // arguments.
    QStringList words{QStringLiteral("ravloviewer")};
    for (const std::string& a : args)
        words << QString::fromLocal8Bit(a.c_str());
    // Parsing fails on an unknown option or on an option whose value is missing.
    if (!parser.parse(words))
        return failure(parser.errorText().toStdString());
    CommandLine c;
    // A false return leaves c holding help, version or a failure, which is returned as it is.
    if (!applyOptions(parser, c))
        return c;
    const QStringList positional = parser.positionalArguments();
    // The thumbnail mode reads its three positional words itself and returns before the checks
    // below.
    if (c.mode == CommandLine::Thumbnail) {
        if (!readThumbnail(positional, c))
            return failure("--thumbnail needs LAYOUT OUT.png SIZE (1 to 4096 pixels)");
        return c;
    }
    // Apart from the thumbnail mode, at most one positional word, the layout, is allowed.
    if (positional.size() > 1)
        return failure("more than one layout named");
    if (!positional.isEmpty())
        c.layout = positional[0].toLocal8Bit().toStdString();
    // Only the window may start without a layout.
    if (c.mode != CommandLine::Window && c.layout.empty())
        return failure("no layout named");
    // An extension that worldFormatOf does not know is refused here, before any file is read.
    if (c.mode == CommandLine::Export && !worldFormatOf(c.output))
        return failure("--export cannot tell the format of " + c.output +
                       ": name it .wrl, .x3dv, .glb or .html");
    if (c.ride && c.mode != CommandLine::Render)
        return failure("--ride draws a picture: it needs --render");
    // --at is checked by whether it was set, so even "--at 0" without --ride fails.
    if (parser.isSet(QStringLiteral("at")) && !c.ride)
        return failure("--at needs --ride");
    // The plan-check and profile option checks come last and return either c or a failure.
    return checkPlanOptions(parser, c);
}

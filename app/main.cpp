/*
 * Parses the arguments, settles the content folder, then either answers with text or hands over to
 * RunGame, whose result becomes the exit code.
 */
#include "app/command_line.h"
#include "app/content_location.h"
#include "app/game_app.h"
#include "engine/content/resources.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vt::ParseResult parsed = vt::ParseCommandLine(args);
    // The content is found before the usage is printed, which lists the content's modes.
    if (parsed.options.contentDir.empty()) parsed.options.contentDir = vt::FindContentFolder();
    vt::Resources::SetContentRoot(parsed.options.contentDir);
    // Checked before --version and --help, so a bad argument beside them still ends with code 2
    // and the usage on stderr.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vantorra: %s\n\n%s", parsed.error.c_str(), vt::Usage().c_str());
        return 2;
    }
    if (parsed.options.version) {
        std::puts(vt::VersionLine().c_str());
        return 0;
    }
    if (parsed.options.help) {
        std::fputs(vt::Usage().c_str(), stdout);
        return 0;
    }
    return vt::RunGame(parsed.options);
}

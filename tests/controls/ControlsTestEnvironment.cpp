// The fixed surroundings of the controls tests, set before the toolkit
// starts: the Adwaita theme and a font configuration with the DejaVu fonts
// only. Xvfb runs at 96 dpi (see the test command).

#include <cstdlib>

namespace {

struct ControlsTestEnvironment {
    ControlsTestEnvironment()
    {
        setenv("GTK_THEME", "Adwaita", 1);
        setenv("FONTCONFIG_FILE", VELLORA_CONTROLS_FONTS_CONF, 1);
    }
};

const ControlsTestEnvironment environment;

} // namespace

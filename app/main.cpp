// Program entry: starts the modules in order, runs the launcher window, and stops
// the modules in reverse order. The command line is not read.
#include <windows.h>

#include "Application.h"
#include "Modules.h"
#include "StrMan.h"
#include "Text.h"
#include "instance_load.h"
#include "mainUnit.h"

namespace {

bool StartStrMan() {
    StrManInitialize(CharUpperBlock, ProcessCodePage());
    return true;
}

const TModule modules[] = {
    {"MRUUnit", nullptr, nullptr},
    {"StrMan", StartStrMan, StrManFinalize},
    {"mainUnit", nullptr, nullptr},
    {"instance_load", InstanceLoadInitialize, InstanceLoadFinalize},
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::size_t begun = 0;
    if (StartModules(modules, begun)) {
        Application.Initialize();
        Application.SetTitle("Quillora");
        {
            TVessarin form;
            Vessarin = &form;
            Application.CreateForm(form);
            Application.Run();
            Vessarin = nullptr;
        }
    }
    StopModules(modules, begun);
    return 0;
}

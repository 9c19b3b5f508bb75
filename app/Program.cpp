#include "Program.h"

#include <windows.h>

#include "Application.h"
#include "Com.h"
#include "Modules.h"
#include "StrMan.h"
#include "Text.h"
#include "instance_load.h"
#include "mainUnit.h"

namespace {

bool StartStrMan() {
    StrManInitialize(CharUpperBlock);
    return true;
}

const TModule modules[] = {
    {"MRUUnit", nullptr, nullptr},
    {"StrMan", StartStrMan, StrManFinalize},
    {"mainUnit", nullptr, nullptr},
    {"instance_load", InstanceLoadInitialize, InstanceLoadFinalize},
};

} // namespace

int RunQuillora() {
    int exitCode = 0;
    std::size_t begun = 0;
    if (StartModules(modules, begun)) {
        Application.Initialize();
        Application.SetTitle("Quillora");
        {
            TVessarin form;
            Vessarin = &form;
            // A window that cannot be made has been reported; the program ends and
            // gives up the single-instance name.
            if (Application.CreateForm(form))
                Application.Run();
            else
                exitCode = 1;
            Vessarin = nullptr;
        }
        LeaveApartment();
    }
    StopModules(modules, begun);
    return exitCode;
}

// A DLL with no resources at all: a module without version information.
int quillora_no_version() {
    return 0;
}

// Built only by warnings_are_errors_test, never by the whole build: the
// unused variable is a warning, which must stop the build of any target of
// the project.
int WarningProbe() {
  int unused = 0;
  return 0;
}

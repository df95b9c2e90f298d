// A shared object that is not a component module.
extern "C" int vo_test_not_a_module() {
  return 1;
}

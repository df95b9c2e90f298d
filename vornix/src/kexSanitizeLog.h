// Warns, one line each, of what the sanitiser removed from markup that a
// command wrote.
#ifndef VORNIX_KEXSANITIZELOG_H
#define VORNIX_KEXSANITIZELOG_H

#include "kexMarkupSanitizer.h"

class kexSanitizeLog final : public kexSanitizeReport {
 public:
  // The two "<Class>::<Method>" that begin the lines about elements and
  // attributes, and what the markup was ("inserted HTML fragment").
  kexSanitizeLog(const char* elementWhere, const char* attributeWhere, const char* what)
      : mElementWhere(elementWhere), mAttributeWhere(attributeWhere), mWhat(what) {}
  void RemovedElement(const voString& tag) override;
  void RemovedAttribute(const voString& name, const voString& value) override;

 private:
  const char* mElementWhere;
  const char* mAttributeWhere;
  const char* mWhat;
};

#endif

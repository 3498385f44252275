// The failure that ends a run of appQuarnC early. The file tools and the parameter loading throw it
// after reporting what failed; main catches it and ends the process with its status, so no code below
// main ends the process itself.
#pragma once

namespace quarn {

// Deliberately not a std::exception: the handlers for unexpected failures (main's, the workers') must
// not turn it into another message.
class FinProceso {
  public:
    explicit FinProceso(int estado) : estado_(estado) {}

    // The status the process ends with (-1 is what the platform makes of it: 255 on Linux).
    int estado() const { return estado_; }

  private:
    int estado_;
};

}  // namespace quarn

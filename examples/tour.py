"""A first look at quorel: the submodule tree."""
import quorel

print(quorel.__doc__)
for area in ("element", "math", "optics", "population", "spectrum", "thermodynamics", "transition"):
    mod = getattr(quorel, area)
    topics = [k for k, v in vars(mod).items() if type(v) is type(quorel)]
    print(f"quorel.{area}: {', '.join(topics)}")

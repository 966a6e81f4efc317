export type JsonObject = { [key: string]: unknown };

export function is_object(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function is_digits(value: unknown): value is string {
  return typeof value === 'string' && /^\d+$/.test(value);
}

// Copies a JSON value, letting `fix` rewrite each object's copy. `array_key` is the key
// of the array that directly holds the object (null when no keyed array does).
export function rewrite_objects(value: unknown, fix: (object: JsonObject, array_key: string | null) => void): unknown {
  const copy = (item: unknown, array_key: string | null): unknown => {
    if (Array.isArray(item)) return item.map((inner) => copy(inner, null));
    if (!is_object(item)) return item;
    const object: JsonObject = {};
    for (const [key, child] of Object.entries(item)) {
      object[key] = Array.isArray(child) ? child.map((inner) => copy(inner, key)) : copy(child, null);
    }
    fix(object, array_key);
    return object;
  };
  return copy(value, null);
}
